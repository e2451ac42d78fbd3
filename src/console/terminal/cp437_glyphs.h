#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/cp437_unicode.h"

// What each code page 437 byte looks like on a terminal: its Unicode glyph
// for a UTF-8 locale, and a stand-in for terminals that cannot show it (the
// line-drawing set for box pieces, the nearest plain character otherwise).
// No entry is ever a control character, so a text cannot drive the terminal.
class Cp437Glyphs {
 public:
  // The line-drawing pieces a terminal's alternate character set offers.
  enum class LineSymbol : std::uint8_t {
    None, Horizontal, Vertical, UpperLeft, UpperRight, LowerLeft, LowerRight,
    LeftTee, RightTee, BottomTee, TopTee, Cross, Block, Board, Diamond, Bullet,
    Degree, PlusMinus, LessEqual, GreaterEqual, Pi, ArrowLeft, ArrowRight,
    ArrowUp, ArrowDown,
  };

  // The stand-in for one byte: a line symbol, or else a printable ASCII char.
  struct Fallback {
    LineSymbol symbol = LineSymbol::None;
    char plain = '?';
  };

  // Builds the stand-ins; the glyphs are the shared code page 437 table's.
  Cp437Glyphs();

  // The glyph for a UTF-8 terminal.
  char32_t unicode(std::uint8_t byte) const { return Cp437Unicode::table().unicode(byte); }
  // The stand-in for a terminal that is not UTF-8.
  Fallback fallback(std::uint8_t byte) const { return fallback_[byte]; }

 private:
  std::array<Fallback, 256> fallback_{};
};

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);
