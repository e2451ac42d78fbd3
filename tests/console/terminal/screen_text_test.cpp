/*
 * Checks the text made from a grid's rows: blank rows are left out, trailing blanks cut, and each
 * remaining row ends in a newline, with glyphs in UTF-8 or as plain characters.
 */
#include "console/terminal/screen_text.h"

#include <gtest/gtest.h>

namespace {

TEST(RowsWithTextTest, OnlyTheRowsThatHoldTextInTheirOrder) {
  Cp437Glyphs glyphs;
  TextGrid grid;
  grid.setOutputWindow(25);
  grid.setColours(15, 4);
  grid.clear();  // coloured blanks are still blanks
  grid.moveTo(3, 1);
  grid.write("  File GONE.TXT is missing.   ");
  grid.moveTo(10, 70);
  // From column 70, eleven characters fit up to column 80, so "rting." starts the next row.
  grid.write("Program aborting.");  // runs on into row 11
  grid.moveTo(25, 1);
  grid.write("Press space bar to continue.");
  EXPECT_EQ(rowsWithText(grid, glyphs, false),
            "  File GONE.TXT is missing.\n"
            "                                                                     Program abo\n"
            "rting.\n"
            "Press space bar to continue.\n");
}

TEST(RowsWithTextTest, GlyphsAsTheTerminalShowsThem) {
  Cp437Glyphs glyphs;
  TextGrid grid;
  grid.moveTo(24, 1);
  grid.write("\xC9\xCD\xBB x");
  EXPECT_EQ(rowsWithText(grid, glyphs, true), "\u2554\u2550\u2557 x\n");
  // Five cells and the newline make 6 bytes; in UTF-8 the three box pieces alone take 9.
  EXPECT_EQ(rowsWithText(grid, glyphs, false).size(), 6u) << "one plain character per cell";
  EXPECT_EQ(rowsWithText(TextGrid(), glyphs, true), "") << "a blank screen leaves nothing";
}

}  // namespace
