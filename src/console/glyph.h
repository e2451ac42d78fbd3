#pragma once

#include <array>
#include <cstdint>

// One character from outside code page 437 as a screen cell holds it: a
// base code point with up to three combining marks joined to it, and the
// cells it takes (1, or 2 for an East Asian wide character).
struct Glyph {
  static constexpr int MaxCodePoints = 4;

  std::array<char32_t, MaxCodePoints> codePoints{};
  std::uint8_t count = 0;
  std::uint8_t width = 1;

  bool operator==(const Glyph&) const = default;
  bool empty() const { return count == 0; }
  // Adds a code point; marks beyond the room are dropped.
  void add(char32_t c) {
    if (count < MaxCodePoints) codePoints[count++] = c;
  }
};
