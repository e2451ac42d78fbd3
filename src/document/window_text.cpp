#include "document/window_text.h"

#include <algorithm>
#include <cstring>

void WindowText::reserve(std::size_t bytes, std::size_t slots) {
  bytes_.reserve(bytes);
  ends_.reserve(slots);
}

void WindowText::clear() {
  bytes_.clear();
  ends_.clear();
}

void WindowText::append(std::string_view text) {
  bytes_.append(text);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void WindowText::reshape(const std::function<void(std::string&)>& shape, std::string& scratch) {
  // First the new lengths, and how far a new text's end lies beyond its old
  // one at most.
  std::vector<std::uint32_t> newEnds(ends_.size());
  std::size_t newEnd = 0;
  std::size_t ahead = 0;
  for (std::size_t k = 0; k < ends_.size(); ++k) {
    scratch.assign(slot(k));
    shape(scratch);
    newEnd += scratch.size();
    newEnds[k] = static_cast<std::uint32_t>(newEnd);
    if (newEnd > ends_[k]) ahead = std::max(ahead, newEnd - ends_[k]);
  }
  // The old texts move up by that much; each new text is then written from
  // the front, never reaching an old text not yet read.
  const std::size_t oldSize = bytes_.size();
  bytes_.resize(oldSize + ahead);
  char* data = bytes_.data();
  if (ahead > 0) std::memmove(data + ahead, data, oldSize);
  std::size_t oldBegin = ahead;
  std::size_t newBegin = 0;
  for (std::size_t k = 0; k < ends_.size(); ++k) {
    const std::size_t oldEnd = ends_[k] + ahead;
    scratch.assign(data + oldBegin, oldEnd - oldBegin);
    shape(scratch);
    std::memcpy(data + newBegin, scratch.data(), scratch.size());
    oldBegin = oldEnd;
    newBegin = newEnds[k];
  }
  bytes_.resize(newBegin);
  std::copy(newEnds.begin(), newEnds.end(), ends_.begin());
}
