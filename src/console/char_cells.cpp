#include "console/char_cells.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace unicode {
namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

struct PlainStandIn {
  char32_t codePoint;
  char plain;
};

#include "console/char_tables.inc"

template <std::size_t N>
bool inRanges(const CodeRange (&ranges)[N], char32_t c) {
  // Finds the first range starting beyond c, so only the range before it can hold c. With ranges
  // 10-20 and 30-40, c = 25 stops at 30 and then fails against 20.
  auto it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                             [](char32_t value, const CodeRange& r) { return value < r.first; });
  return it != std::begin(ranges) && c <= std::prev(it)->last;
}

}  // namespace

CharClass charClass(char32_t c) {
  if (c > 0x10FFFF) return CharClass::Unshowable;
  if (c >= 0x20 && c < 0x7F) return CharClass::Single;
  // Latin-1 and the Latin extensions below the combining marks are all
  // single cells, the soft hyphen included.
  if (c >= 0xA0 && c < 0x300) return CharClass::Single;
  // The first table that matches decides, so this order matters if a code point is in two of them.
  if (inRanges(UnshowableRanges, c)) return CharClass::Unshowable;
  if (inRanges(JoiningRanges, c)) return CharClass::Joining;
  if (inRanges(WideRanges, c)) return CharClass::Wide;
  return CharClass::Single;
}

char plainStandIn(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  auto it = std::lower_bound(std::begin(PlainStandIns), std::end(PlainStandIns), c,
                             [](const PlainStandIn& p, char32_t value) { return p.codePoint < value; });
  return it != std::end(PlainStandIns) && it->codePoint == c ? it->plain : '?';
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // The lead byte takes the bits above the low six: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 |
    // 0x29 = 0xA9.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace unicode
