/*
 * Checks the drawing of a page into screen rows 1 to 24 and of the status row beneath, in text and
 * in colours. Each test loads a text, some with links, calls drawPage or drawRows on the session
 * and reads the console back. The programs differ where a line is shorter or longer than its row:
 * the reader draws a field of 79 characters filled with blanks, the authoring program just the
 * text, up to 80.
 */
#include "screen/page_display.h"

#include <gtest/gtest.h>

#include "harness/session_test.h"

namespace {

// Draws a page and stops at the command loop.
struct PageDisplayTest : SessionTest, ::testing::WithParamInterface<Variant> {
  PageDisplayTest() : SessionTest(GetParam()) {
    session.statusText = std::string(78, 'S');
    session.colours.scheme.colourMonitor = true;
    // Link cells differ from the page's 15 on 0 in the foreground alone, so a colour check tells
    // which cells were redrawn.
    session.colours.scheme.linkForeground = 11;
    session.colours.scheme.linkBackground = 0;
  }
  bool reading() const { return GetParam() == Variant::Reading; }
  NextStep draw() { return drawPage(session); }
};

TEST_P(PageDisplayTest, AShortTextLeavesTheRestBlankAndShowsTheStatusRow) {
  load(numberedLines(5), 5);
  console.moveTo(25, 1);
  console.write("old status");
  NextStep next = draw();
  EXPECT_EQ(next.kind, StepKind::CommandLoopFirst);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(5), "Line 5");
  for (int r = 6; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_EQ(columnOf(25, std::string(78, 'S')), reading() ? 2 : 1);
  EXPECT_COLOURS(1, 1, 80, 15, 0);
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorColumn, 1);
}

TEST_P(PageDisplayTest, FormFeedsShowAsBlanksAndStayInTheStoredLine) {
  load("a\fb\f\fc\r\n", 1);
  draw();
  EXPECT_EQ(row(1), "a b  c");
  EXPECT_EQ(session.document.window.windowLine(1).substr(0, 6), "a\fb\f\fc");
}

TEST_P(PageDisplayTest, LinkWordsAreRedrawnInTheLinkColours) {
  load("one two three\r\nplain line\r\nfour\fx\r\n", 3,
       {{1, 1, 3, 0}, {1, 9, 13, 2}, {40, 1, 5, 0}, {3, 4, 6, 0}});
  draw();
  EXPECT_COLOURS(1, 1, 3, 11, 0);
  EXPECT_COLOURS(1, 4, 8, 15, 0);
  EXPECT_COLOURS(1, 9, 13, 11, 0);
  EXPECT_COLOURS(2, 1, 80, 15, 0);
  EXPECT_EQ(row(3), "four x");
  EXPECT_COLOURS(3, 4, 6, 11, 0) << "a form feed inside a link word is a blank in link colours";
}

TEST_P(PageDisplayTest, ALinkPastTheEndOfItsLine) {
  load("short\r\n", 1, {{1, 4, 12, 0}});
  draw();
  EXPECT_COLOURS(1, 4, 5, 11, 0);
  if (reading()) {
    EXPECT_COLOURS(1, 6, 12, 11, 0) << "the reader's field supplies blanks";
  } else {
    EXPECT_COLOURS(1, 6, 12, 15, 0) << "nothing is written past the text";
  }
}

TEST_P(PageDisplayTest, LinkValuesOutsideTheTextAreHarmless) {
  load(numberedLines(3), 3,
       {{1, -5, 200, 0}, {-1, 1, 3, 0}, {32767, 1, 3, 0}, {2, 3, 1, 0}, {2, 0, 0, 0}});
  draw();
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_COLOURS(1, 1, 6, 11, 0);
  EXPECT_COLOURS(2, 1, 80, 15, 0);
}

TEST_P(PageDisplayTest, ALongLineIsCutAtTheEdgeOfItsRow) {
  load(std::string(100, 'x') + "\r\nnext\r\n", 2);
  draw();
  EXPECT_EQ(row(1), std::string(reading() ? 79 : 80, 'x'));
  EXPECT_EQ(row(2), "next");
  EXPECT_EQ(row(3), "");
}

TEST_P(PageDisplayTest, ARangeOfOneRowLeavesTheStatusRowAlone) {
  load(numberedLines(30), 30);
  draw();
  console.moveTo(25, 1);
  console.write("marker");
  session.document.topLine = 5;
  session.firstDrawRow = session.lastDrawRow = 24;
  drawRows(session);
  EXPECT_EQ(row(24), "Line 29");
  EXPECT_EQ(row(25).substr(0, 6), "marker");
  EXPECT_EQ(session.firstDrawRow, 1);
  EXPECT_EQ(session.lastDrawRow, 24);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PageDisplayTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return info.param == Variant::Authoring ? "Authoring" : "Reading";
                         });

}  // namespace
