#pragma once

#include <string>

// A fresh directory made current for the length of a test, removed after.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file in it (relative names), replacing any.
  void write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in it; empty when missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// A text of `count` lines "Line 1" to "Line N", each ended by CR LF.
std::string numberedLines(int count);
