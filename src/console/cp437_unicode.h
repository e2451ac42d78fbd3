#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The characters of code page 437 in Unicode: a table made from the code
// page's codec for the printable positions (no converter is loaded at run
// time) and the PC's own glyphs for the 33 control positions (a smiling face
// for 1, a house for 127), both ways.
class Cp437Unicode {
 public:
  // The one table, made when the program is built.
  static const Cp437Unicode& table();

  // The character a byte shows; never a control character.
  char32_t unicode(std::uint8_t byte) const { return unicode_[byte]; }
  // The byte that shows a character, or -1 when code page 437 has none.
  // ASCII maps to itself.
  int byteFor(char32_t c) const;

  // The glyph of a control position (0x00-0x1F, 0x7F), which the codec
  // gives as a control character.
  static char32_t controlGlyph(std::uint8_t byte);

  // The UTF-8 form of code page 437 text; the bytes in keepAsBytes stay
  // themselves (line ends and form feeds for a printer).
  std::string toUtf8(std::string_view bytes, std::string_view keepAsBytes = {}) const;

 private:
  constexpr Cp437Unicode();
  std::array<char32_t, 256> unicode_{};
};
