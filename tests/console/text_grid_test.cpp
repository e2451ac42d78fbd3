#include "console/text_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
  grid.endLine();
  EXPECT_EQ(rowText(grid, 23), "last");
  EXPECT_EQ(grid.cell(24, 1).background, 2);
  EXPECT_EQ(rowText(grid, 25), "status");
}

TEST(TextGridTest, OnlyChangedRowsAreMarkedForShowing) {
  TextGrid grid;
  grid.takeDirty();
  grid.moveTo(3, 79);
  grid.write("abc");  // wraps onto row 4
  auto dirty = grid.takeDirty();
  EXPECT_EQ(dirty.count(), 2u);
  EXPECT_TRUE(dirty.test(2));
  EXPECT_TRUE(dirty.test(3));
  grid.scrollText(Console::Scroll::Down, 0x1F);
  dirty = grid.takeDirty();
  EXPECT_EQ(dirty.count(), 24u);
  EXPECT_FALSE(dirty.test(24)) << "row 25 stays";
  EXPECT_EQ(grid.cell(1, 1).foreground, 15);
  EXPECT_EQ(grid.cell(1, 1).background, 1);
}

TEST(TextGridTest, AModeSetBlanksEverythingInGreyOnBlack) {
  TextGrid grid;
  grid.setColours(20, 9);
  grid.write("x");
  EXPECT_TRUE(grid.cell(1, 1).blink);
  grid.blankAll();
  EXPECT_EQ(grid.cell(1, 1), TextGrid::Cell{});
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.takeDirty().count(), 25u);
}

}  // namespace
