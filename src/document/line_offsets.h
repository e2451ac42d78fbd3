#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte offsets at which the lines of a text begin, recorded in order.
// Lines are counted in blocks: each block keeps the offset of its first line
// and each line its 16-bit distance from it, half the room of 32-bit
// offsets; a text whose lines lie too far apart for that keeps them whole.
class LineOffsets {
 public:
  // Room for `lines` offsets of lines near each other without growing.
  void reserve(std::size_t lines) { distances_.reserve(lines); }
  // No offsets.
  void clear();
  // Records the offset of the next line; offsets never decrease.
  void push(std::int32_t offset);

  std::size_t size() const { return whole_ ? offsets_.size() : distances_.size(); }
  bool empty() const { return size() == 0; }
  // The offset of line k + 1.
  std::int32_t operator[](std::size_t k) const {
    if (whole_) return offsets_[k];
    return bases_[k / BlockLines] + static_cast<std::int32_t>(distances_[k]);
  }

 private:
  static constexpr std::size_t BlockLines = 64;
  // From here on every offset is kept whole.
  void keepWhole();

  std::vector<std::int32_t> bases_;         // the offset of each block's first line
  std::vector<std::uint16_t> distances_;    // each line's distance from its block's first line
  std::vector<std::int32_t> offsets_;       // every offset, once kept whole
  bool whole_ = false;
};
