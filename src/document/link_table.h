#pragma once

#include <array>
#include <cstdint>

// The links of a document: four parallel arrays of signed 16-bit values with
// room for links 1 to 1000 (element 0 exists and is never used).
struct LinkTable {
  static constexpr int Capacity = 1000;

  std::array<std::int16_t, Capacity + 1> linkLine{};         // source line of the link word
  std::array<std::int16_t, Capacity + 1> linkFirstColumn{};  // 1-based, inclusive
  std::array<std::int16_t, Capacity + 1> linkLastColumn{};   // 1-based, inclusive
  std::array<std::int16_t, Capacity + 1> linkDestination{};  // destination line minus one
};
