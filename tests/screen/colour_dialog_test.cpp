/*
 * Checks chooseColours, the dialog that shows a grid of colour pairs, asks for two numbers and
 * returns them as a pair. The tests queue the typed lines first, call choose, and then read grid,
 * prompts, cursor and beeps from the headless screen, which keeps the dialog after it returns. The
 * shared cases run for both variants; the two derived fixtures hold cases where the programs
 * differ in how they read a line.
 */
#include "screen/colour_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "harness/screen_test.h"

namespace {

struct ColourDialogTest : ScreenTest, ::testing::WithParamInterface<Variant> {
  Colours colours{console, GetParam()};
  Prompts prompts{console, colours, GetParam()};
  bool reading() const { return GetParam() == Variant::Reading; }

  ColourDialogTest() {
    // The reading program writes on all 25 rows, the authoring one on 24, which leaves row 25 out
    // of its scrolling.
    console.setOutputWindow(reading() ? 25 : 24);
    colours.scheme.linkForeground = 11;
    colours.scheme.linkBackground = 0;
  }

  ColourPair choose(const std::string& item = "normal text") {
    try {
      // A dialog that refuses a line asks for another and runs out of script. The exception
      // becomes a test failure, and -1, -1 is a pair no test expects.
      return chooseColours(console, colours, prompts, GetParam(), item);
    } catch (const HeadlessConsole::ScriptExhausted& e) {
      ADD_FAILURE() << "the dialog did not accept the line: " << e.what();
      return {-1, -1};
    }
  }

  struct GridPair {
    int row, column, foreground, background;
    std::string text;
  };

  // The pairs of one grid row, read from its cells.
  std::vector<GridPair> pairsOnRow(int r) const {
    std::vector<GridPair> pairs;
    std::string text = console.rowText(r);
    size_t at = 0;
    int f = 0, b = 0, used = 0;
    // The blank before %n swallows the next pair's leading blank as well, so used cannot give the
    // next position; at moves on by the length of the rebuilt text instead, 7 for 15 and 0.
    while (at < text.size() && std::sscanf(text.c_str() + at, " %d, %d %n", &f, &b, &used) == 2 &&
           used > 0) {
      std::string shown = " " + std::to_string(f) + ", " + std::to_string(b) + " ";
      pairs.push_back({r, static_cast<int>(at) + 1, f, b, shown});
      at += shown.size();
    }
    return pairs;
  }
};

TEST_P(ColourDialogTest, GridShowsEveryUnequalPairInItsOwnColours) {
  console.typeLine("15,0");
  choose();
  std::vector<size_t> perRow;
  std::set<std::pair<int, int>> seen;
  for (int r = 3; r <= 12; ++r) {
    auto pairs = pairsOnRow(r);
    perRow.push_back(pairs.size());
    EXPECT_EQ(pairs.empty() ? 0 : pairs.front().column, 1) << "row " << r;
    for (const auto& p : pairs) {
      EXPECT_NE(p.foreground, p.background);
      EXPECT_TRUE(seen.insert({p.foreground, p.background}).second);
      EXPECT_COLOURS(r, p.column, p.column + static_cast<int>(p.text.size()) - 1, p.foreground,
                     p.background);
    }
  }
  // The rows add up to 120: 16 foregrounds times 8 backgrounds, less the 8 equal pairs.
  EXPECT_EQ(perRow, (std::vector<size_t>{13, 13, 13, 13, 13, 12, 11, 11, 11, 10}));
  EXPECT_EQ(seen.size(), 120u);
  for (int f = 8; f <= 15; ++f)
    for (int b = 0; b <= 7; ++b) EXPECT_TRUE(seen.count({f, b})) << f << "," << b;
  auto endColumn = [this](int r) {
    auto pairs = pairsOnRow(r);
    return pairs.back().column + static_cast<int>(pairs.back().text.size()) - 1;
  };
  // 13 pairs of 6 characters end in column 78, 11 pairs of 7 with two-digit foregrounds in column
  // 77.
  EXPECT_EQ(endColumn(3), 78);
  EXPECT_EQ(endColumn(9), 77);
  for (int r : {1, 2, 13, 14, 15}) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_P(ColourDialogTest, RequestRowsAndPrompt) {
  colours.scheme.linkForeground = 12;
  colours.scheme.linkBackground = 1;
  console.typeLine("15,0");
  EXPECT_EQ(choose("link words"), (ColourPair{15, 0}));
  EXPECT_EQ(columnOf(16, "Input the two numbers (separated by a comma) shown in the color"),
            reading() ? 9 : 8);
  EXPECT_EQ(row(17).substr(27), "you want for link words.");
  EXPECT_COLOURS(17, 28, 40, 15, 0);
  EXPECT_COLOURS(17, 41, 50, 12, 1);
  EXPECT_COLOURS(17, 51, 51, 15, 0);
  EXPECT_EQ(row(18), "");
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(row(20), "Input the two numbers now: 15,0");
  EXPECT_EQ(console.currentRow(), 21);
  EXPECT_EQ(console.currentColumn(), 1);
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_P(ColourDialogTest, EqualPairsBeepAndRedrawTheWholeDialog) {
  console.typeLine("7,7");
  console.typeLine("0,0");
  console.typeLine("15,0");
  EXPECT_EQ(choose(), (ColourPair{15, 0}));
  EXPECT_EQ(console.beepCount(), 2);
  EXPECT_EQ(row(20), "Input the two numbers now: 15,0");
  EXPECT_EQ(row(21), "") << "the earlier answers were cleared with the screen";
  EXPECT_EQ(pairsOnRow(3).size(), 13u);
}

// The grid stops at foreground 15 and background 7, but both programs take these higher numbers
// without a beep.
TEST_P(ColourDialogTest, NumbersOutsideTheGridAreReturnedAsTyped) {
  console.typeLine("20,3");
  EXPECT_EQ(choose(), (ColourPair{20, 3}));
  console.typeLine("31,15");
  EXPECT_EQ(choose(), (ColourPair{31, 15}));
  EXPECT_EQ(console.beepCount(), 0);
}

struct AuthoringDialogTest : ColourDialogTest {};

TEST_P(AuthoringDialogTest, LinesThatAreNotTwoWholeNumbersAreAskedAgain) {
  for (std::string line :
       {"abc", "15", "1,2,3", "", "15 0", "1.5,2", "15,", ",0", "- 3,2", "1 5,2"}) {
    console.setColours(15, 0);
    console.clear();
    console.typeLine(line);
    console.typeLine(" 14 , +2 ");
    EXPECT_EQ(choose(), (ColourPair{14, 2})) << "'" << line << "'";
    // rowText keeps the blanks at the end of a row, which row drops; the prompt has 27 characters
    // with its last blank, and an empty line ends right there.
    EXPECT_EQ(console.rowText(20).substr(0, 27 + line.size()), "Input the two numbers now: " + line)
        << "'" << line << "'";
    EXPECT_EQ(row(21), "Redo from start") << "'" << line << "'";
    EXPECT_EQ(row(22), "Input the two numbers now:  14 , +2") << "'" << line << "'";
    EXPECT_EQ(console.beepCount(), 0) << "'" << line << "'";
  }
}

// 32 and 16 are the first numbers too high. Such lines beep once and clear the screen, where a
// line that is no pair of whole numbers gets Redo from start.
TEST_P(AuthoringDialogTest, NumbersTheDisplayCannotShowAreRefusedLikeAnEqualPair) {
  for (std::string line : {"-1,3", "3,-1", "32,0", "3,16", "99999,1", "1,99999999999"}) {
    int beeps = console.beepCount();
    console.typeLine(line);
    console.typeLine("4,5");
    EXPECT_EQ(choose(), (ColourPair{4, 5})) << line;
    EXPECT_EQ(console.beepCount(), beeps + 1) << line;
    EXPECT_EQ(row(21), "") << line << ": refused, not asked again";
  }
}

TEST_P(AuthoringDialogTest, RepeatedRedoScrollsRowsOneTo24Only) {
  console.moveTo(25, 1);
  console.write("status row");
  // From row 20 each refused line takes two rows, so the fifth prompt would stand on row 28 and
  // the cursor end on 29. Scrolling by 5 puts them on rows 23 and 24 without touching row 25.
  for (int i = 0; i < 4; ++i) console.typeLine("x");
  console.typeLine("3,4");
  EXPECT_EQ(choose(), (ColourPair{3, 4}));
  EXPECT_EQ(row(25), "status row");
  EXPECT_EQ(row(22), "Redo from start");
  EXPECT_EQ(row(23), "Input the two numbers now: 3,4");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(console.currentRow(), 24);
}

struct ReadingDialogTest : ColourDialogTest {};

// A field is read as a leading number up to the first character that does not fit, and no number
// counts as 0: 15 7 is one field, 15, with 0 for the missing second. abc gives 0, 0, an equal
// pair, and is refused; 99999 is held at 32767.
TEST_P(ReadingDialogTest, LenientFieldsRefuseNothingButAnEqualPair) {
  struct Case {
    std::string line;
    ColourPair result;
    int beeps;  // refused lines before the result
  };
  for (const Case& c : {
           Case{"15 7", {15, 0}, 0},
           Case{" 3 , 4", {3, 4}, 0},
           Case{"3,4,5", {3, 4}, 0},
           Case{"12abc,5x", {12, 5}, 0},
           Case{"x3,4", {0, 4}, 0},
           Case{"3 x,4", {3, 4}, 0},
           Case{"-3,+4", {-3, 4}, 0},
           Case{"40,9", {40, 9}, 0},
           Case{"99999,1", {32767, 1}, 0},
           Case{"abc", {1, 2}, 1},
           Case{"", {1, 2}, 1},
           Case{"5,5", {1, 2}, 1},
           Case{",", {1, 2}, 1},
       }) {
    int beeps = console.beepCount();
    console.typeLine(c.line);
    if (c.beeps) console.typeLine("1,2");
    EXPECT_EQ(choose(), c.result) << "'" << c.line << "'";
    EXPECT_EQ(console.beepCount() - beeps, c.beeps) << "'" << c.line << "'";
    EXPECT_EQ(row(21), "") << "no Redo from start";
  }
}

TEST_P(ReadingDialogTest, NegativeNumbersTakeTheBlinkingFormsModuloThePalette) {
  console.typeLine("-3,9");
  ColourPair pair = choose();
  colours.set(pair.foreground, pair.background);
  console.moveTo(1, 1);
  console.write("x");
  // -3 plus 32 is 29, the blinking form of 13; background 9 less 8 is 1.
  EXPECT_EQ(console.cell(1, 1).foreground, 13);
  EXPECT_TRUE(console.cell(1, 1).blink);
  EXPECT_EQ(console.cell(1, 1).background, 1);
}

// GoogleTest appends this to each test's name, so it must be unique and made of letters and
// digits.
auto variantName = [](const auto& info) {
  return info.param == Variant::Authoring ? "Authoring" : "Reading";
};

INSTANTIATE_TEST_SUITE_P(BothPrograms, ColourDialogTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading), variantName);
INSTANTIATE_TEST_SUITE_P(Authoring, AuthoringDialogTest, ::testing::Values(Variant::Authoring),
                         variantName);
INSTANTIATE_TEST_SUITE_P(Reading, ReadingDialogTest, ::testing::Values(Variant::Reading),
                         variantName);

}  // namespace
