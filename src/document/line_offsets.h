#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte offsets at which the lines of a text begin, recorded in order.
// Lines are counted in blocks, each keeping the offset of its first line.
// While every line is shorter than 255 bytes, each other line keeps only
// its length in a byte: a quarter of the room of 32-bit offsets. After a
// longer line, each keeps its 16-bit distance from its block's first line;
// a text whose lines lie too far apart for that keeps them whole.
class LineOffsets {
 public:
  // Room for `lines` offsets of short lines without growing.
  void reserve(std::size_t lines) {
    lengths_.reserve(lines);
    bases_.reserve(lines / BlockLines + 1);
  }
  // No offsets.
  void clear();
  // Records the offset of the next line; offsets never decrease.
  void push(std::int32_t offset) {
    // A load records thousands: the usual line, short and not a block's
    // first, is one byte more.
    const std::int64_t length = static_cast<std::int64_t>(offset) - last_;
    if (form_ == Form::Lengths && size_ % BlockLines != 0 && length < LongestShort) {
      lengths_.push_back(static_cast<std::uint8_t>(length));
      last_ = offset;
      ++size_;
      return;
    }
    pushAny(offset);
  }

  // Records the offsets of the next `count` lines, as push would each one;
  // the usual run of short lines costs a byte store each.
  void pushMany(const std::int64_t* offsets, std::size_t count);

  // Keeps only the offsets of the first `count` lines.
  void keepFirst(std::size_t count);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The offset of line k + 1.
  std::int32_t operator[](std::size_t k) const;

 private:
  static constexpr std::size_t BlockLines = 64;
  // The longest length a byte keeps, plus one.
  static constexpr std::int64_t LongestShort = 255;
  void pushAny(std::int32_t offset);
  enum class Form { Lengths, Distances, Whole };
  // Every offset so far in the next form.
  void widen(Form form);
  std::int32_t fromLengths(std::size_t k) const;

  Form form_ = Form::Lengths;
  std::size_t size_ = 0;
  std::int32_t last_ = 0;                   // the offset recorded last
  std::vector<std::int32_t> bases_;         // the offset of each block's first line
  std::vector<std::uint8_t> lengths_;       // each line's distance from the line before (a block's first: 0)
  std::vector<std::uint16_t> distances_;    // each line's distance from its block's first line
  std::vector<std::int32_t> offsets_;       // every offset, once kept whole
};
