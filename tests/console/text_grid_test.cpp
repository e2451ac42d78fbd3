/*
 * Checks the grid of character cells behind the screen: writing and wrapping, scrolling, the marks
 * for changed rows, and glyphs that take one or two cells. Rows and columns count from 1, but the
 * dirty marks and the cells of a row from 0. Taking the dirty marks also clears them, so each
 * check sees only what changed since the last take.
 */
#include "console/text_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Trailing blanks are cut, so a row compares equal to just the text written in it.
std::string rowText(const TextGrid& grid, int r) {
  std::string text;
  for (const TextGrid::Cell& c : grid.row(r)) text.push_back(static_cast<char>(c.character));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(TextGridTest, FillingRowTwentyFiveNeverScrollsAndALineEndScrollsOnlyTheWindow) {
  for (int window : {24, 25}) {
    TextGrid grid;
    grid.setOutputWindow(window);
    grid.moveTo(24, 1);
    grid.write("above");
    grid.moveTo(25, 1);
    // Exactly 80 characters, so the last cell of the screen is filled too, the place where a
    // scroll could start.
    grid.write(std::string(80, 'x'));
    EXPECT_EQ(rowText(grid, 24), "above") << "window " << window;
    EXPECT_EQ(rowText(grid, 25), std::string(80, 'x'));
  }
  TextGrid grid;
  grid.moveTo(25, 1);
  grid.write("status");
  grid.moveTo(24, 1);
  grid.write("last");
  grid.setColours(7, 2);
  // Row 24 ends the window of a new grid, so rows 1 to 24 move up. The fresh row takes the
  // background set just before, and row 25 lies outside.
  grid.endLine();
  EXPECT_EQ(rowText(grid, 23), "last");
  EXPECT_EQ(grid.cell(24, 1).background, 2);
  EXPECT_EQ(rowText(grid, 25), "status");
}

TEST(TextGridTest, OnlyChangedRowsAreMarkedForShowing) {
  TextGrid grid;
  // Drops any marks the new grid starts with.
  grid.takeDirty();
  grid.moveTo(3, 79);
  grid.write("abc");  // wraps onto row 4
  auto dirty = grid.takeDirty();
  EXPECT_EQ(dirty.count(), 2u);
  // Bits count from 0: a and b fill columns 79 and 80 of row 3, which is bit 2, and c goes to row
  // 4, bit 3.
  EXPECT_TRUE(dirty.test(2));
  EXPECT_TRUE(dirty.test(3));
  grid.scrollText(Console::Scroll::Down, 0x1F);
  dirty = grid.takeDirty();
  EXPECT_EQ(dirty.count(), 24u);
  EXPECT_FALSE(dirty.test(24)) << "row 25 stays";
  // The high half of 0x1F is the background, 1, and the low half the foreground, 15.
  EXPECT_EQ(grid.cell(1, 1).foreground, 15);
  EXPECT_EQ(grid.cell(1, 1).background, 1);
}

TEST(TextGridTest, AModeSetBlanksEverythingInGreyOnBlack) {
  TextGrid grid;
  // 20 is colour 4 plus 16 for blinking.
  grid.setColours(20, 9);
  grid.write("x");
  EXPECT_TRUE(grid.cell(1, 1).blink);
  grid.blankAll();
  EXPECT_EQ(grid.cell(1, 1), TextGrid::Cell{});
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.takeDirty().count(), 25u);
}

}  // namespace

namespace {

// Builds a glyph from its code points; the width in cells is given, not worked out from them.
Glyph glyphOf(std::initializer_list<char32_t> codePoints, int width) {
  Glyph g;
  for (char32_t c : codePoints) g.add(c);
  g.width = static_cast<std::uint8_t>(width);
  return g;
}

TEST(TextGridGlyphTest, AWideCharacterTakesTwoCellsAndACombiningMarkStaysInItsCell) {
  TextGrid grid;
  grid.moveTo(3, 10);
  grid.writeGlyph(glyphOf({U'e', 0x301}, 1));
  grid.writeGlyph(glyphOf({0x4E2D}, 2));
  grid.write("x");
  EXPECT_EQ(grid.cell(3, 10).glyph, glyphOf({U'e', 0x301}, 1));
  EXPECT_EQ(grid.cell(3, 11).glyph.codePoints[0], 0x4E2Du);
  EXPECT_TRUE(grid.cell(3, 12).rightHalf);
  EXPECT_EQ(grid.cell(3, 13).character, 'x');
  // The accented e takes column 10, the wide character 11 and 12, and x 13, which leaves the
  // cursor at 14.
  EXPECT_EQ(grid.currentColumn(), 14);
}

TEST(TextGridGlyphTest, ARowGivesEveryCellAsTheCellItself) {
  TextGrid grid;
  grid.moveTo(7, 1);
  grid.setColours(14 + 16, 1);  // yellow blinking on blue
  grid.write("ab");
  grid.writeGlyph(glyphOf({U'e', 0x301}, 1));
  grid.setColours(7, 0);
  grid.writeGlyph(glyphOf({0x4E2D}, 2));
  grid.moveTo(7, 80);
  // A glyph one cell wide may stand in column 80, unlike a wide one.
  grid.writeGlyph(glyphOf({0x263A}, 1));
  const TextGrid::Row row = grid.row(7);
  for (int c = 1; c <= Console::Columns; ++c) EXPECT_EQ(row[c - 1], grid.cell(7, c)) << "column " << c;
  EXPECT_TRUE(row[0].blink);
  EXPECT_EQ(row[2].glyph, glyphOf({U'e', 0x301}, 1));
  EXPECT_TRUE(row[4].rightHalf);
  EXPECT_EQ(row[79].glyph.codePoints[0], 0x263Au);
  // A row without glyphs next to one with them has none.
  for (const TextGrid::Cell& c : grid.row(8)) EXPECT_TRUE(c.glyph.empty());
}

TEST(TextGridGlyphTest, AWideCharacterNeverStandsHalfInColumnEighty) {
  TextGrid grid;
  grid.moveTo(5, 80);
  grid.writeGlyph(glyphOf({0x4E2D}, 2));
  // The wide character is neither cut in half here nor carried over to row 6.
  EXPECT_EQ(grid.cell(5, 80).character, ' ');
  EXPECT_TRUE(grid.cell(5, 80).glyph.empty());
  EXPECT_FALSE(grid.cell(6, 1).rightHalf);
}

TEST(TextGridGlyphTest, OverwritingEitherHalfOfAWideCharacterBlanksTheOtherHalf) {
  for (int overwritten : {20, 21}) {
    TextGrid grid;
    grid.moveTo(1, 20);
    grid.writeGlyph(glyphOf({0x65E5}, 2));
    grid.moveTo(1, overwritten);
    grid.write("a");
    // A half left alone could not be shown, so the cell not written to must become a plain blank.
    const int other = overwritten == 20 ? 21 : 20;
    EXPECT_EQ(grid.cell(1, overwritten).character, 'a');
    EXPECT_TRUE(grid.cell(1, other).glyph.empty()) << overwritten;
    EXPECT_FALSE(grid.cell(1, other).rightHalf) << overwritten;
    EXPECT_EQ(grid.cell(1, other).character, ' ') << overwritten;
  }
}

// Glyphs travel with their rows when the screen scrolls, and a row that is
// blanked or written over keeps none of them.
TEST(TextGridGlyphTest, GlyphsMoveWithScrolledRowsAndGoWithBlankedCells) {
  const Glyph accent = glyphOf({U'e', 0x301}, 1);
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*act)(TextGrid&);
    int rowNow;  // where the glyph written on row 10 stands afterwards; 0 for gone
  };
  const Case cases[] = {
      {"scrolled up", [](TextGrid& g) { g.scrollText(Console::Scroll::Up, 0x07); }, 9},
      {"scrolled down", [](TextGrid& g) { g.scrollText(Console::Scroll::Down, 0x07); }, 11},
      {"line end on row 24", [](TextGrid& g) { g.moveTo(24, 1); g.endLine(); }, 9},
      {"row cleared", [](TextGrid& g) { g.clearRow(10, 0x07); }, 0},
      {"screen cleared", [](TextGrid& g) { g.clear(); }, 0},
      {"written over", [](TextGrid& g) { g.moveTo(10, 5); g.write("z"); }, 0},
  };
  for (const Case& c : cases) {
    TextGrid grid;
    grid.moveTo(10, 5);
    grid.writeGlyph(accent);
    c.act(grid);
    // Looks at all the rows of the window, so that a glyph left behind or copied to a second row
    // is found as well.
    for (int r = 1; r <= 24; ++r) {
      const Glyph expected = r == c.rowNow ? accent : Glyph{};
      EXPECT_EQ(grid.cell(r, 5).glyph, expected) << c.name << ", row " << r;
    }
  }
}

}  // namespace
