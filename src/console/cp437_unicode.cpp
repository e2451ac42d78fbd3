/*
 * Converts between code page 437 bytes and Unicode through one 256-entry table. The constructor
 * joins three sources by position, the control glyphs, ASCII and the included high half, and
 * table() holds the single instance. toUtf8() looks bytes up directly, while byteFor() searches
 * the upper half for a character.
 */
#include "console/cp437_unicode.h"

#include "console/char_cells.h"

namespace {

// Glyphs of the control positions, which the code page's codec leaves as controls.
constexpr char32_t ControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t HouseGlyph = 0x2302;

// The characters of the bytes 0x80 to 0xFF.
#include "console/cp437_table.inc"

}  // namespace

char32_t Cp437Unicode::controlGlyph(std::uint8_t byte) {
  if (byte < 32) return ControlGlyphs[byte];
  if (byte == 0x7F) return HouseGlyph;
  return U'?';
}

constexpr Cp437Unicode::Cp437Unicode() {
  for (int b = 0; b < 256; ++b) {
    if (b < 32) unicode_[b] = ControlGlyphs[b];
    else if (b == 0x7F) unicode_[b] = HouseGlyph;
    else if (b < 0x7F) unicode_[b] = static_cast<char32_t>(b);
    else unicode_[b] = Cp437High[b - 0x80];
  }
}

const Cp437Unicode& Cp437Unicode::table() {
  // Being constexpr, the instance is computed by the compiler, so no call pays for filling it.
  static constexpr Cp437Unicode instance;
  return instance;
}

int Cp437Unicode::byteFor(char32_t c) const {
  if (c < 0x80) return static_cast<int>(c);
  if (c == U'?') return -1;
  // Only 0x80 and up need a search, since ASCII has returned above.
  for (int b = 0x80; b < 0x100; ++b)
    if (unicode_[b] == c) return b;
  return -1;
}

std::string Cp437Unicode::toUtf8(std::string_view bytes, std::string_view keepAsBytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // char may be signed, and a negative value would index outside the table.
    auto byte = static_cast<std::uint8_t>(ch);
    if (byte >= 32 && byte < 127) out.push_back(ch);
    else if (keepAsBytes.find(ch) != std::string_view::npos) out.push_back(ch);
    else unicode::appendUtf8(out, unicode_[byte]);
  }
  return out;
}
