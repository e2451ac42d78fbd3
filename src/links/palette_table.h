#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "screen/variant.h"

// The 16 palette registers a picture's colour map asks for, in the EGA's
// 6-bit form (bits 0-2 blue, green, red at two thirds; bits 3-5 at one third).
class PaletteTable {
 public:
  static constexpr int Entries = 16;
  // Bytes in a colour map: red, green, blue for each entry in order.
  static constexpr int ColourMapSize = 3 * Entries;

  // All entries 0 (black).
  PaletteTable() = default;

  // Builds the table from a colour map; bytes past the end of a short map
  // count as 0, bytes beyond the 48th are not looked at.
  static PaletteTable fromColourMap(std::span<const std::uint8_t> colourMap, Variant variant);

  // The level 0-3 of one colour-map byte: the authoring program takes the
  // nearest level, the reading program cuts the fraction off.
  static int colourLevel(std::uint8_t value, Variant variant);

  // The register value for levels 0-3 of red, green and blue.
  static std::uint8_t registerValue(int red, int green, int blue);

  // The register value of colour index 0-15.
  std::uint8_t entry(int index) const { return registers_[index]; }

  // All 16 values, as the display's palette registers take them.
  const std::array<std::uint8_t, Entries>& registers() const { return registers_; }

 private:
  std::array<std::uint8_t, Entries> registers_{};
};
