#pragma once

#include <string>
#include <string_view>

// A fresh directory made current for the length of a test, removed after.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of a name in it.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Every entry name in it, hidden ones included, sorted, joined by blanks.
  std::string entries() const;
  // Writes a file in it (relative names), replacing any.
  void write(const std::string& name, std::string_view bytes) const;
  // The bytes of a file in it; empty when missing.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// A text of `count` lines "Line 1" to "Line N", each ended by CR LF.
std::string numberedLines(int count);
