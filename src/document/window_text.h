#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts of a window's slots, one after another in a single buffer, so
// that a window costs its bytes and one end mark a slot, and refilling it
// allocates nothing once the buffer has grown to the window's size.
class WindowText {
 public:
  // Room for `bytes` of text and `slots` slots without growing.
  void reserve(std::size_t bytes, std::size_t slots);
  // No slots; the room is kept.
  void clear();
  // Adds a slot after the last.
  void append(std::string_view text);

  // The number of slots.
  std::size_t count() const { return ends_.size(); }
  // The text of slot k (from 0); valid until the slots next change.
  std::string_view slot(std::size_t k) const {
    const std::uint32_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(bytes_).substr(begin, ends_[k] - begin);
  }

  // Replaces every slot's text by what `shape` makes of it, in place: the
  // buffer grows only by as much as the new texts run ahead of the old.
  // `scratch` holds one slot's text at a time.
  void reshape(const std::function<void(std::string&)>& shape, std::string& scratch);

  void swap(WindowText& other) noexcept {
    bytes_.swap(other.bytes_);
    ends_.swap(other.ends_);
  }

 private:
  std::string bytes_;
  std::vector<std::uint32_t> ends_;  // where each slot's text ends in bytes_
};
