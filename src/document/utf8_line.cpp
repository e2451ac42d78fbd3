/*
 * Turns UTF-8 bytes into screen cells in one walk that layOutUtf8, utf8Cells and fitUtf8Field
 * share, so that layout, counting and cutting agree. The walk decodes one code point at a time and
 * holds back the latest character until the next begins, since combining marks may still join it.
 * Columns rise from 1, an order characterAt needs for its binary search.
 */
#include "document/utf8_line.h"

#include <algorithm>

#include "console/char_cells.h"

namespace {

struct Decoded {
  char32_t codePoint;
  std::uint32_t length;  // bytes taken; an invalid byte takes one
  bool valid;
};

Decoded decodeAt(std::string_view line, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(line[k]); };
  const std::uint8_t lead = at(i);
  if (lead < 0x80) return {lead, 1, true};
  std::uint32_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || i + length > line.size()) return {unicode::Replacement, 1, false};
  // The shift leaves the lead byte's payload bits: for E2 82 AC the mask is 0x0F, and c goes 0x2,
  // 0x82, 0x20AC.
  char32_t c = lead & (0x7F >> length);
  for (std::uint32_t k = 1; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return {unicode::Replacement, 1, false};
    c = c << 6 | (at(i + k) & 0x3F);
  }
  // Indexed by length, to refuse overlong forms: E0 80 80 decodes to 0, below 0x800.
  static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return {unicode::Replacement, 1, false};
  return {c, length, true};
}

// Walks the characters of a line in order without allocating: each is
// handed to `take` once its combining marks have joined it.
template <typename Take>
void walkUtf8(std::string_view line, Take&& take) {
  LineCharacter pending;
  bool havePending = false;
  int column = 1;
  for (std::size_t i = 0; i < line.size();) {
    const Decoded d = decodeAt(line, i);
    const auto begin = static_cast<std::uint32_t>(i);
    i += d.length;
    // Skipped without ending the pending character, so a mark after it still joins that one.
    if (d.valid && d.codePoint == unicode::ByteOrderMark) continue;
    const unicode::CharClass kind =
        !d.valid ? unicode::CharClass::Unshowable
                 : d.codePoint < 0x80 ? unicode::CharClass::Single : unicode::charClass(d.codePoint);
    if (kind == unicode::CharClass::Joining && havePending) {
      // An ASCII character has an empty glyph until a mark joins it; its own byte must go in
      // first.
      if (pending.glyph.empty()) pending.glyph.add(static_cast<unsigned char>(line[pending.firstByte]));
      pending.glyph.add(d.codePoint);
      pending.endByte = static_cast<std::uint32_t>(i);
      continue;
    }
    if (havePending) {
      column += pending.width();
      take(pending);
    }
    pending = LineCharacter{};
    havePending = true;
    pending.firstByte = begin;
    pending.endByte = static_cast<std::uint32_t>(i);
    pending.column = column;
    if (d.valid && d.codePoint < 0x80) continue;
    // A mark with nothing before it stands on a blank.
    if (kind == unicode::CharClass::Joining) pending.glyph.add(U' ');
    pending.glyph.add(kind == unicode::CharClass::Unshowable ? unicode::Replacement : d.codePoint);
    pending.glyph.width = kind == unicode::CharClass::Wide ? 2 : 1;
  }
  if (havePending) take(pending);
}

}  // namespace

void layOutUtf8(std::string_view line, std::vector<LineCharacter>& characters) {
  characters.clear();
  walkUtf8(line, [&](const LineCharacter& ch) { characters.push_back(ch); });
}

int utf8Cells(std::string_view line) {
  int cells = 0;
  // Columns start at 1, so the last one covered is the count; an empty line stays at 0.
  walkUtf8(line, [&](const LineCharacter& ch) { cells = ch.lastColumn(); });
  return cells;
}

int characterAt(const std::vector<LineCharacter>& characters, int column) {
  // Finds the first character starting beyond the column; only the one before it can cover the
  // cell, as a wide one at 3 covers 4.
  auto it = std::upper_bound(characters.begin(), characters.end(), column,
                             [](int c, const LineCharacter& ch) { return c < ch.column; });
  if (it == characters.begin()) return -1;
  --it;
  return column <= it->lastColumn() ? static_cast<int>(it - characters.begin()) : -1;
}

void fitUtf8Field(std::string& line, int cells) {
  int used = 0;
  std::size_t end = line.size();
  bool cut = false;
  walkUtf8(line, [&](const LineCharacter& ch) {
    // The walk cannot be stopped, and a later character would move the cut further on.
    if (cut) return;
    if (ch.lastColumn() > cells) {
      end = ch.firstByte;
      cut = true;
      return;
    }
    used = ch.lastColumn();
  });
  line.resize(end);
  // With 4 cells and a wide character at column 4, used stays 3 and one blank is added. `cells`
  // must not be negative.
  line.append(static_cast<std::size_t>(cells - used), ' ');
}
