#include "console/terminal/colour_mapping.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourMappingTest, PcColoursBecomeTerminalColoursAndAttributes) {
  struct {
    int foreground, background;
    bool blink;
    int colours;
    TerminalStyle style;
  } cases[] = {
      // PC blue, cyan, red and brown are ANSI 4, 6, 1 and 3.
      {1, 3, false, 256, {4, 6, false, false, false}},
      {4, 6, false, 16, {1, 3, false, false, false}},
      {7, 0, false, 16, {7, 0, false, false, false}},
      {14, 12, false, 16, {11, 9, false, false, false}},
      {8, 9, true, 256, {8, 12, false, true, false}},
      // Eight colours: bold for the bright foregrounds, dark backgrounds.
      {14, 12, false, 8, {3, 1, true, false, false}},
      {9, 0, true, 8, {4, 0, true, true, false}},
      // No colours: bold and reverse stand in.
      {15, 1, false, 0, {-1, -1, true, false, true}},
      {7, 0, false, 0, {-1, -1, false, false, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(terminalStyle(c.foreground, c.background, c.blink, c.colours), c.style)
        << c.foreground << " on " << c.background << " with " << c.colours << " colours";
}

}  // namespace
