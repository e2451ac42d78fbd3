/*
 * Stores ascending line offsets in one of three forms, each wider than the last: one-byte lengths,
 * two-byte distances from a block's base, or whole offsets. An offset that does not fit makes
 * widen rewrite the stored ones in the next form, and clear returns to the first. Ascending order
 * matters, as lengths and distances are stored unsigned.
 */
#include "document/line_offsets.h"

#include <limits>

void LineOffsets::clear() {
  form_ = Form::Lengths;
  size_ = 0;
  last_ = 0;
  bases_.clear();
  lengths_.clear();
  distances_.clear();
  offsets_.clear();
}

void LineOffsets::keepFirst(std::size_t count) {
  if (count >= size_) return;
  switch (form_) {
    case Form::Lengths: lengths_.resize(count); break;
    case Form::Distances: distances_.resize(count); break;
    case Form::Whole: offsets_.resize(count); break;
  }
  // Rounds up, so a block kept in part keeps its base.
  if (form_ != Form::Whole) bases_.resize((count + BlockLines - 1) / BlockLines);
  size_ = count;
  last_ = count == 0 ? 0 : (*this)[count - 1];
}

void LineOffsets::pushMany(const std::int64_t* offsets, std::size_t count) {
  std::size_t k = 0;
  if (form_ == Form::Lengths) {
    // Kept in locals for the loop: the vectors' stores would otherwise
    // make them be loaded again for every line.
    const std::size_t begin = lengths_.size();
    lengths_.resize(begin + count);
    std::uint8_t* lengths = lengths_.data() + begin;
    std::size_t size = size_;
    std::int32_t last = last_;
    for (; k < count; ++k) {
      const auto offset = static_cast<std::int32_t>(offsets[k]);
      const std::int64_t length = static_cast<std::int64_t>(offset) - last;
      if (size % BlockLines == 0) {
        bases_.push_back(offset);
        lengths[k] = 0;
      } else if (length < LongestShort) {
        lengths[k] = static_cast<std::uint8_t>(length);
      } else {
        break;
      }
      last = offset;
      ++size;
    }
    // Cuts off the room made for lines the loop did not store.
    lengths_.resize(begin + k);
    size_ = size;
    last_ = last;
  }
  // Takes the line that did not fit and the rest, or all of them when the form was already wider.
  for (; k < count; ++k) push(static_cast<std::int32_t>(offsets[k]));
}

void LineOffsets::pushAny(std::int32_t offset) {
  const bool blockStart = size_ % BlockLines == 0;
  if (form_ == Form::Lengths) {
    const std::int64_t length = blockStart ? 0 : static_cast<std::int64_t>(offset) - last_;
    if (length >= LongestShort) {
      // The changed form_ sends this same offset on to the next branch below.
      widen(Form::Distances);
    } else {
      if (blockStart) bases_.push_back(offset);
      lengths_.push_back(static_cast<std::uint8_t>(length));
    }
  }
  if (form_ == Form::Distances) {
    if (blockStart) bases_.push_back(offset);
    const std::int64_t distance = static_cast<std::int64_t>(offset) - bases_.back();
    // With a base of 1000, offset 66535 still fits and 66536 does not.
    if (distance > std::numeric_limits<std::uint16_t>::max()) {
      widen(Form::Whole);
    } else {
      distances_.push_back(static_cast<std::uint16_t>(distance));
    }
  }
  if (form_ == Form::Whole) offsets_.push_back(offset);
  last_ = offset;
  ++size_;
}

void LineOffsets::widen(Form form) {
  if (form == Form::Distances) {
    distances_.reserve(lengths_.capacity());
    for (std::size_t k = 0; k < size_; ++k)
      distances_.push_back(static_cast<std::uint16_t>(fromLengths(k) - bases_[k / BlockLines]));
    lengths_.clear();
    lengths_.shrink_to_fit();
  } else {
    offsets_.reserve(distances_.capacity());
    // Reads through the old form, so form_ changes only after the copy.
    for (std::size_t k = 0; k < size_; ++k) offsets_.push_back((*this)[k]);
    bases_.clear();
    distances_.clear();
  }
  form_ = form;
}

std::int32_t LineOffsets::fromLengths(std::size_t k) const {
  std::int32_t offset = bases_[k / BlockLines];
  // A block's first length is 0 and its offset is the base, so the sum begins at the second: base
  // 100 and lengths 0, 20, 30 give 150 for the third line.
  for (std::size_t i = k - k % BlockLines + 1; i <= k; ++i) offset += lengths_[i];
  return offset;
}

std::int32_t LineOffsets::operator[](std::size_t k) const {
  switch (form_) {
    case Form::Lengths: return fromLengths(k);
    case Form::Distances: return bases_[k / BlockLines] + static_cast<std::int32_t>(distances_[k]);
    case Form::Whole: break;
  }
  return offsets_[k];
}
