/*
 * Checks what a terminal shows for each code page 437 byte: its Unicode glyph, and the line symbol
 * or plain ASCII character used in its place when the glyph cannot be shown. The glyphs are
 * compared with known values and with the shared Cp437Unicode table, and UTF-8 output is checked
 * for each encoded length.
 */
#include "console/terminal/cp437_glyphs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const Cp437Glyphs& glyphs() {
  // Built on the first call and then shared by the tests, which only read it.
  static const Cp437Glyphs table;
  return table;
}

TEST(Cp437GlyphsTest, BytesShowTheirCodePage437Glyphs) {
  struct {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {{0x00, U' '},     {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x1B, U'\u2190'},
               {0x1F, U'\u25BC'}, {0x20, U' '},     {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
               {0x80, U'\u00C7'}, {0x82, U'\u00E9'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xC4, U'\u2500'},
               {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE3, U'\u03C0'}, {0xFE, U'\u25A0'},
               {0xFF, U'\u00A0'}};
  for (const auto& c : cases) EXPECT_EQ(glyphs().unicode(c.byte), c.glyph) << "byte " << int(c.byte);
}

TEST(Cp437GlyphsTest, NoByteShowsAsAControlAndEveryOtherGlyphIsItsOwn) {
  std::set<char32_t> seen;
  // Byte 0 is left out because it shows a space, as 0x20 does, and would count as a repeat.
  for (int b = 1; b < 256; ++b) {
    char32_t g = glyphs().unicode(static_cast<std::uint8_t>(b));
    // Refuses the control ranges 0x00 to 0x1F and 0x7F to 0x9F. The no-break space U+00A0 of byte
    // 0xFF lies just outside them.
    EXPECT_FALSE(g < 0x20 || (g >= 0x7F && g < 0xA0)) << "byte " << b;
    EXPECT_TRUE(seen.insert(g).second) << "byte " << b << " repeats a glyph";
  }
}

TEST(Cp437GlyphsTest, EveryByteShowsWhatTheSharedTableSays) {
  // The terminal shows each byte as the shared table has it.
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(glyphs().unicode(byte), Cp437Unicode::table().unicode(byte)) << "byte " << b;
  }
}

TEST(Cp437GlyphsTest, FallbacksArePlainCharactersOrLineSymbols) {
  using S = Cp437Glyphs::LineSymbol;
  // Single and double lines share a symbol, as 0xC4 and 0xCD do, and accented letters have no
  // symbol, only their base letter.
  struct {
    std::uint8_t byte;
    S symbol;
    char plain;
  } cases[] = {{0x82, S::None, 'e'},       {0x9A, S::None, 'U'},       {0xC4, S::Horizontal, '-'},
               {0xCD, S::Horizontal, '-'}, {0xC9, S::UpperLeft, '+'},  {0xBC, S::LowerRight, '+'},
               {0xB3, S::Vertical, '|'},   {0xB1, S::Board, '#'},      {0x1B, S::ArrowLeft, '<'},
               {0x07, S::Bullet, '.'},     {0xF8, S::Degree, 'o'},     {0x41, S::None, 'A'}};
  for (const auto& c : cases) {
    EXPECT_EQ(glyphs().fallback(c.byte).symbol, c.symbol) << "byte " << int(c.byte);
    EXPECT_EQ(glyphs().fallback(c.byte).plain, c.plain) << "byte " << int(c.byte);
  }
  for (int b = 0; b < 256; ++b) {
    char plain = glyphs().fallback(static_cast<std::uint8_t>(b)).plain;
    EXPECT_TRUE(plain >= 0x20 && plain < 0x7F) << "byte " << b;
  }
}

TEST(Cp437GlyphsTest, Utf8EncodingOfEachLength) {
  std::string out;
  // The four characters need one, two, three and four bytes in that order.
  for (char32_t c : {U'A', U'\u00E9', U'\u2590', U'\U0001F600'}) appendUtf8(out, c);
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x96\x90\xF0\x9F\x98\x80");
}

}  // namespace
