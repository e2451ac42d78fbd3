#pragma once

#include <cstddef>
#include <string_view>

// The line rules of both file kinds, for bytes already in memory: a line ends
// at LF, with or without CR before it; the last line may lack a line end; a
// final end-of-file byte (26) is not a line.
class TextLines {
 public:
  static constexpr char EndOfFile = 26;

  explicit TextLines(std::string_view bytes);

  // The next line without its line end; false when no line is left.
  bool next(std::string_view& line);

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};
