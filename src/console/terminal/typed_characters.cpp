/*
 * Gathers bytes in pending_ and decodes from its start with a fresh state each time, so an
 * unfinished character just waits there.
 */
#include "console/terminal/typed_characters.h"

#include <climits>

void TypedCharacters::take(unsigned char byte, std::vector<char32_t>& out) {
  pending_.push_back(static_cast<char>(byte));
  decode(out);
}

void TypedCharacters::interrupt() { pending_.clear(); }

void TypedCharacters::decode(std::vector<char32_t>& out) {
  while (!pending_.empty()) {
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t used = std::mbrtowc(&character, pending_.data(), pending_.size(), &state);
    // At MB_LEN_MAX bytes no character can still be unfinished, so the first byte is dropped
    // below.
    if (used == static_cast<std::size_t>(-2) && pending_.size() < MB_LEN_MAX) return;  // more to come
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      pending_.erase(0, 1);
      continue;
    }
    out.push_back(static_cast<char32_t>(character));
    // A null character reports 0 bytes used but occupies one.
    pending_.erase(0, used == 0 ? 1 : used);
  }
}
