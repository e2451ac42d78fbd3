/*
 * Turns colour-map bytes into levels 0-3 and packs each red, green and blue triple into one 6-bit
 * register value.
 */
#include "links/palette_table.h"

PaletteTable PaletteTable::fromColourMap(std::span<const std::uint8_t> colourMap,
                                         Variant variant) {
  auto level = [&](int byteIndex) {
    std::uint8_t value = byteIndex < static_cast<int>(colourMap.size()) ? colourMap[byteIndex] : 0;
    return colourLevel(value, variant);
  };
  PaletteTable table;
  for (int k = 0; k < Entries; ++k)
    table.registers_[k] = registerValue(level(3 * k), level(3 * k + 1), level(3 * k + 2));
  return table;
}

int PaletteTable::colourLevel(std::uint8_t value, Variant variant) {
  if (variant == Variant::Reading) return value / 85;
  // Adding 42 moves the step to the midpoint: 127 gives 169 / 85 = 1, 128 gives 170 / 85 = 2.
  return (value + 42) / 85;
}

// Red 3, green 1, blue 0 gives 4 + 32 + 16 = 52.
std::uint8_t PaletteTable::registerValue(int red, int green, int blue) {
  // Bit value 2 of a level lights the two-thirds bit of its colour, bit value
  // 1 the one-third bit.
  int value = (red & 2) * 2 + (red & 1) * 32 + (green & 2) + (green & 1) * 16 + (blue & 2) / 2 +
              (blue & 1) * 8;
  return static_cast<std::uint8_t>(value);
}
