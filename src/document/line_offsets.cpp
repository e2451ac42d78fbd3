#include "document/line_offsets.h"

#include <limits>

void LineOffsets::clear() {
  bases_.clear();
  distances_.clear();
  offsets_.clear();
  whole_ = false;
}

void LineOffsets::push(std::int32_t offset) {
  if (whole_) {
    offsets_.push_back(offset);
    return;
  }
  if (distances_.size() % BlockLines == 0) bases_.push_back(offset);
  const std::int64_t distance = static_cast<std::int64_t>(offset) - bases_.back();
  if (distance > std::numeric_limits<std::uint16_t>::max()) {
    keepWhole();
    offsets_.push_back(offset);
    return;
  }
  distances_.push_back(static_cast<std::uint16_t>(distance));
}

void LineOffsets::keepWhole() {
  offsets_.reserve(distances_.capacity());
  for (std::size_t k = 0; k < distances_.size(); ++k) offsets_.push_back((*this)[k]);
  whole_ = true;
  bases_.clear();
  distances_.clear();
}
