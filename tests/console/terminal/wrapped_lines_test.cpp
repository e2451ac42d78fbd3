/*
 * Checks how a text is cut into lines of a given width: at a blank, which is dropped, or within a
 * word that is longer than the width.
 */
#include "console/terminal/wrapped_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each piece into a string, so that the lines can be compared with the expected ones.
std::vector<std::string> wrapped(std::string_view text, int width) {
  std::vector<std::string> lines;
  for (std::string_view line : wrappedLines(text, width)) lines.emplace_back(line);
  return lines;
}

constexpr std::string_view Request = "Please make the terminal at least 80 by 25.";

TEST(WrappedLines, CutsAtTheLastBlankThatFits) {
  struct Case {
    int width;
    std::vector<std::string> lines;
  };
  // The text has 43 characters, so 43 still holds it and 42 moves "25." down. At width 6
  // "terminal" is cut after "termin", and the remaining "al" shares a line with "at".
  const Case cases[] = {
      {80, {"Please make the terminal at least 80 by 25."}},
      {43, {"Please make the terminal at least 80 by 25."}},
      {42, {"Please make the terminal at least 80 by", "25."}},
      {24, {"Please make the terminal", "at least 80 by 25."}},
      {20, {"Please make the", "terminal at least 80", "by 25."}},
      {6, {"Please", "make", "the", "termin", "al at", "least", "80 by", "25."}},
      {1, std::vector<std::string>{"P", "l", "e", "a", "s", "e", "m", "a", "k", "e", "t", "h", "e", "t",
                                   "e", "r", "m", "i", "n", "a", "l", "a", "t", "l", "e", "a", "s", "t",
                                   "8", "0", "b", "y", "2", "5", "."}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped(Request, c.width), c.lines) << "width " << c.width;
}

TEST(WrappedLines, NoWidthStillMakesProgress) {
  // A width of 0 gives one character a line, as width 1 does, rather than looping without end.
  EXPECT_EQ(wrapped("ab c", 0), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(wrapped("", 10).empty());
}

}  // namespace
