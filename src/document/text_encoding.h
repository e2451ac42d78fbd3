#pragma once

#include <string_view>

// How the bytes of a source text stand for characters: code page 437, one
// byte a cell, or UTF-8, laid out in the cells the terminal gives each
// character.
enum class TextEncoding { Cp437, Utf8 };

// The bytes of the UTF-8 byte order mark.
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether a line is valid UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF); multiByte is set when it holds a sequence of more
// than one byte.
bool isValidUtf8(std::string_view line, bool& multiByte);

// Decides the encoding of a text from the lines read at load, given in
// order: UTF-8 when the first begins with the byte order mark, or when all
// are valid UTF-8 and at least one holds a multi-byte sequence; code page
// 437 otherwise.
class EncodingDecision {
 public:
  void addLine(std::string_view line);
  TextEncoding decided() const;

 private:
  bool first_ = true;
  bool byteOrderMark_ = false;
  bool valid_ = true;
  bool multiByte_ = false;
};
