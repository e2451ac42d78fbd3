/*
 * Checks the record of what the screen already shows, which reduces a grid row to the runs of
 * cells that differ. Asking for a row's changes also records the row as shown, so each call is
 * compared with the one before and the order of calls matters. The fixture has row 2 recorded
 * before each test starts.
 */
#include "console/terminal/shown_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Runs = std::vector<std::pair<int, int>>;  // first column, count

// Gives the runs as pairs that can be compared, with columns from 0. It changes shown: the same
// call again normally finds nothing.
Runs changes(ShownCells& shown, const TextGrid& grid, int row) {
  ShownCells::Run runs[ShownCells::MaxRuns];
  int n = shown.changes(row, grid.row(row), runs);
  Runs out;
  for (int i = 0; i < n; ++i) out.emplace_back(runs[i].first, runs[i].count);
  return out;
}

const Runs WholeRow = {{0, Console::Columns}};

class ShownCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.moveTo(2, 1);
    grid.write("Line 00001 the quick brown fox");
    ASSERT_EQ(changes(shown, grid, 2), WholeRow) << "nothing is known at first";
  }
  TextGrid grid;
  ShownCells shown;
};

TEST_F(ShownCellsTest, OnlyWhatChangedIsHandedOver) {
  EXPECT_EQ(changes(shown, grid, 2), Runs{}) << "the same row again";
  grid.moveTo(2, 6);
  grid.write("00977");
  // "00001" to "00977": columns 7 to 9 (from 0) differ.
  EXPECT_EQ(changes(shown, grid, 2), (Runs{{7, 3}}));
  EXPECT_EQ(changes(shown, grid, 2), Runs{});
}

TEST_F(ShownCellsTest, ChangesCloseTogetherAreOneRunAndFarApartTwo) {
  grid.moveTo(2, 1);
  grid.write("X");
  grid.moveTo(2, 5);
  grid.write("Y");  // four equal cells between: one run
  grid.moveTo(2, 40);
  grid.write("Z");
  // Columns 1 and 5 are joined as cells 0 to 4, so unchanged cells between them are handed over
  // too; column 40 is cell 39, alone.
  EXPECT_EQ(changes(shown, grid, 2), (Runs{{0, 5}, {39, 1}}));
}

TEST_F(ShownCellsTest, AColourOrBlinkChangeIsAChange) {
  grid.setColours(14, 1);
  grid.moveTo(2, 12);
  grid.write("the");  // the same letters in other colours
  EXPECT_EQ(changes(shown, grid, 2), (Runs{{11, 3}}));
  grid.setColours(14 + 16, 1);
  grid.moveTo(2, 12);
  grid.write("t");
  EXPECT_EQ(changes(shown, grid, 2), (Runs{{11, 1}}));
}

TEST_F(ShownCellsTest, AnErasedCellIsAnyBlankOfItsBackground) {
  // Every cell now counts as erased to black, with no foreground known.
  shown.assumeBlank(0);
  grid.setColours(14 + 16, 0);  // blinking yellow blanks on black show as black
  grid.moveTo(3, 40);
  grid.write("  ");
  grid.setColours(14, 1);
  grid.moveTo(3, 60);
  grid.write(" ");
  EXPECT_EQ(changes(shown, grid, 3), (Runs{{59, 1}})) << "only the blank on blue";
  grid.setColours(14 + 16, 0);
  grid.moveTo(3, 40);
  grid.write(" ");
  EXPECT_EQ(changes(shown, grid, 3), Runs{}) << "shown since: the same blank";
  // Since the last calls the cell is known as blinking yellow on black, no longer as merely
  // erased, so green is a difference although both look alike.
  grid.setColours(2, 0);
  grid.moveTo(3, 40);
  grid.write(" ");
  EXPECT_EQ(changes(shown, grid, 3), (Runs{{39, 1}})) << "a written blank counts with its colours";
}

TEST_F(ShownCellsTest, ARowWithAGlyphNowOrBeforeIsHandedOverWhole) {
  Glyph wide;
  wide.add(U'\u6F22');
  wide.width = 2;
  grid.moveTo(2, 20);
  grid.writeGlyph(wide);
  EXPECT_EQ(changes(shown, grid, 2), WholeRow);
  EXPECT_EQ(changes(shown, grid, 2), WholeRow) << "curses holds a wide character there";
  grid.moveTo(2, 20);
  grid.write("ab");
  // The row is whole once more because of what it held before; only the call after this one
  // compares cell by cell.
  EXPECT_EQ(changes(shown, grid, 2), WholeRow) << "the wide character is replaced";
  EXPECT_EQ(changes(shown, grid, 2), Runs{});
}

TEST_F(ShownCellsTest, AfterForgettingEveryRowIsWhole) {
  shown.forget();
  EXPECT_EQ(changes(shown, grid, 2), WholeRow);
  EXPECT_EQ(changes(shown, grid, 3), WholeRow) << "a row never shown";
  EXPECT_EQ(changes(shown, grid, 3), Runs{});
}

}  // namespace
