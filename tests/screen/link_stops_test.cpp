/*
 * Checks that Tab and Shift-Tab step through the links of a document in line and column order, in
 * both programs. The tests load a text with a list of links, draw the page with start and send
 * further keys through after, which reports topLine, row and column together. State carries over
 * from one key to the next, so an expected place depends on the one before unless cursorAt sets a
 * new one. A link on the page moves the cursor alone; one off the page becomes row 1, so topLine
 * is its line minus 1.
 */
#include "screen/link_stops.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/loop_program.h"
#include "harness/session_test.h"

namespace {

// A text of `count` numbered lines with some of them replaced.
std::string textWith(int count, const std::vector<std::pair<int, std::string>>& replaced) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    std::string line = "Line " + std::to_string(n);
    // Pairs are tried in order without stopping at a match, so for a line given twice the last
    // text counts.
    for (const auto& [at, other] : replaced)
      if (at == n) line = other;
    text += line + "\r\n";
  }
  return text;
}

// Tab and Shift-Tab through the shared command loop of either program.
struct LinkStopsTest : SessionTest, ::testing::WithParamInterface<Variant> {
  LinkStopsTest() : SessionTest(GetParam()) { session.statusText = "legend"; }

  // Draws the first page and runs the keys scripted.
  void start(std::initializer_list<KeyCode> keys = {}) {
    console.pressKeys(keys);
    runUntilScriptEnds(program, NextStep::drawPage());
  }
  // The keys from the waiting command loop.
  void press(std::initializer_list<KeyCode> keys) {
    console.pressKeys(keys);
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
  }
  void cursorAt(int row, int column) {
    session.cursorRow = row;
    session.cursorColumn = column;
  }
  // Where a key leaves the page and the cursor: topLine, row, column.
  std::array<int, 3> after(KeyCode key) {
    press({key});
    return {session.document.topLine, session.cursorRow, session.cursorColumn};
  }
  using Place = std::array<int, 3>;

  LoopProgram program{session};
};

TEST_P(LinkStopsTest, TabAndShiftTabOnThePageMoveOnlyTheCursor) {
  // Entry order differs from the order on the page.
  load(textWith(30, {{3, "Line 3 has two links"}}), 30, {{7, 1, 4, 20}, {3, 12, 14, 9}, {3, 5, 8, 9}});
  start();
  // A mark that a redraw would wipe.
  console.moveTo(20, 40);
  console.write("#");
  EXPECT_EQ(after(Key::Tab), (Place{0, 3, 5}));
  EXPECT_EQ(after(Key::Tab), (Place{0, 3, 12}));
  EXPECT_EQ(after(Key::Tab), (Place{0, 7, 1}));
  EXPECT_EQ(after(Key::ShiftTab), (Place{0, 3, 12}));
  EXPECT_EQ(after(Key::ShiftTab), (Place{0, 3, 5}));
  EXPECT_EQ(console.cell(20, 40).character, '#') << "no redraw for a link on the page";
  EXPECT_EQ(console.currentRow(), 3);
  EXPECT_EQ(console.currentColumn(), 5) << "the visible cursor follows";
  EXPECT_TRUE(console.cursorVisible());
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_P(LinkStopsTest, TheCursorInsideALinkGoesOnFromItsCell) {
  load(numberedLines(30), 30, {{4, 2, 9, 20}, {6, 3, 4, 9}});
  start();
  // Column 5 lies inside the link on columns 2 to 9. Shift-Tab goes to that link's own start, and
  // Tab passes to the next link; the cursor is set again before Tab because the first key moved
  // it.
  cursorAt(4, 5);
  EXPECT_EQ(after(Key::ShiftTab), (Place{0, 4, 2}));
  cursorAt(4, 5);
  EXPECT_EQ(after(Key::Tab), (Place{0, 6, 3}));
}

TEST_P(LinkStopsTest, ALinkOffThePageComesToRowOneWithTheCursorOnIt) {
  load(numberedLines(100), 100, {{2, 3, 6, 0}, {60, 6, 7, 0}});
  start();
  cursorAt(5, 1);
  EXPECT_EQ(after(Key::Tab), (Place{59, 1, 6}));
  EXPECT_EQ(row(1), "Line 60");
  EXPECT_EQ(centred(25), "legend");
  EXPECT_COLOURS(1, 6, 7, session.colours.scheme.linkForeground, session.colours.scheme.linkBackground);
  EXPECT_EQ(console.currentRow(), 1);
  EXPECT_EQ(console.currentColumn(), 6);
  EXPECT_EQ(after(Key::ShiftTab), (Place{1, 1, 3})) << "back to line 2 on row 1";
  EXPECT_EQ(row(1), "Line 2");
  EXPECT_EQ(session.backStack.depth(), 0) << "a Tab is no jump";
}

TEST_P(LinkStopsTest, AcrossAWindowReloadInALongText) {
  load(numberedLines(3000), 3000, {{5, 2, 4, 0}, {2500, 3, 6, 0}});
  start();
  EXPECT_EQ(after(Key::Tab), (Place{0, 5, 2}));
  EXPECT_EQ(after(Key::Tab), (Place{2499, 1, 3}));
  EXPECT_EQ(row(1), "Line 2500");
  EXPECT_LE(session.document.window.firstLine(), 2500);
  EXPECT_GE(session.document.window.lastLine(), 2523);
  EXPECT_EQ(after(Key::ShiftTab), (Place{4, 1, 2}));
  EXPECT_EQ(row(1), "Line 5");
  EXPECT_EQ(row(24), "Line 28");
}

TEST_P(LinkStopsTest, NoLinkFurtherBeepsAndNothingMoves) {
  load(numberedLines(100), 100, {{30, 4, 6, 0}, {50, 2, 3, 0}});
  session.document.topLine = 40;
  start();
  cursorAt(10, 2);  // on the last link
  EXPECT_EQ(after(Key::Tab), (Place{40, 10, 2}));
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(after(Key::ShiftTab), (Place{29, 1, 4}));
  EXPECT_EQ(after(Key::ShiftTab), (Place{29, 1, 4})) << "the first link: nothing before it";
  EXPECT_EQ(console.beepCount(), 2);
  // Column 3 is one short of the first link's column 4, on its own line, so there is no stop
  // before it.
  cursorAt(1, 3);
  EXPECT_EQ(after(Key::ShiftTab), (Place{29, 1, 3}));
  EXPECT_EQ(console.beepCount(), 3) << "left of the first link";
}

TEST_P(LinkStopsTest, ADocumentWithoutLinksBeeps) {
  load(numberedLines(10), 10);
  start({Key::Tab, Key::ShiftTab});
  EXPECT_EQ(console.beepCount(), 2);
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorColumn, 1);
}

TEST_P(LinkStopsTest, LinksOutsideTheTextArePassedOver) {
  // Column 80 is used for links past a line's end because the reader's field is filled with blanks
  // up to column 79; an earlier column would be reachable there.
  const std::string longLine(79, 'x');
  load(textWith(100, {{10, longLine}, {90, longLine + "yz"}}), 100,
       {{0, 1, 3, 0}, {-4, 1, 3, 0}, {101, 1, 3, 0}, {3000, 1, 3, 0},  // no such line
        {10, 80, 82, 0},                                               // past the line's end
        {90, 81, 81, 0},                                               // past column 80
        {95, 80, 81, 0},                                               // past the line's end, off the page
        {20, 2, 3, 0}, {40, 5, 6, 0}});
  start();
  EXPECT_EQ(after(Key::Tab), (Place{0, 20, 2}));
  EXPECT_EQ(after(Key::Tab), (Place{39, 1, 5}));
  EXPECT_EQ(after(Key::Tab), (Place{39, 1, 5}));
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(after(Key::ShiftTab), (Place{19, 1, 2}));
  EXPECT_EQ(after(Key::ShiftTab), (Place{19, 1, 2}));
  EXPECT_EQ(console.beepCount(), 2);
}

TEST_P(LinkStopsTest, ColumnEightyIsAStopWhereTheLineReachesIt) {
  // The reader holds 79 characters of a line: column 80 is past its end.
  load(textWith(30, {{5, std::string(79, 'x') + "yz"}}), 30, {{5, 80, 81, 0}});
  start({Key::Tab});
  // The authoring program sees 81 characters, so column 80 is the y and counts as a stop.
  if (GetParam() == Variant::Reading) {
    EXPECT_EQ(console.beepCount(), 1);
    EXPECT_EQ(session.cursorRow, 1);
  } else {
    EXPECT_EQ(session.cursorRow, 5);
    EXPECT_EQ(session.cursorColumn, 80);
  }
}

TEST_P(LinkStopsTest, AnUnreachableLinkFarAwayLeavesTheWindowOnThePage) {
  // The link beyond the window is looked at and passed over; the page's own
  // link word must still be followed from the window afterwards.
  load(textWith(3000, {{20, "go.pcx here"}}), 3000, {{20, 1, 6, 0}, {2800, 80, 81, 0}});
  session.document.topLine = 10;
  start();
  cursorAt(10, 1);
  EXPECT_EQ(after(Key::Tab), (Place{10, 10, 1}));
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_LE(session.document.window.firstLine(), 11);
  EXPECT_GE(session.document.window.lastLine(), 34);
  EXPECT_EQ(session.document.window.windowLine(20).substr(0, 6), "go.pcx");
}

TEST_P(LinkStopsTest, OverlappingLinksAreStopsAtEachFirstColumn) {
  load(numberedLines(30), 30, {{5, 1, 10, 0}, {5, 4, 6, 0}, {5, 4, 8, 0}, {6, 2, 3, 0}});
  start();
  EXPECT_EQ(after(Key::Tab), (Place{0, 5, 1}));
  EXPECT_EQ(after(Key::Tab), (Place{0, 5, 4}));
  EXPECT_EQ(after(Key::Tab), (Place{0, 6, 2})) << "two links starting on one cell are one stop";
  EXPECT_EQ(after(Key::ShiftTab), (Place{0, 5, 4}));
  EXPECT_EQ(after(Key::ShiftTab), (Place{0, 5, 1}));
}

TEST_P(LinkStopsTest, TheLineEndOfAUtf8LineIsCountedInCells) {
  // Eight characters in eight cells, but eleven bytes.
  load(textWith(30, {{5, "\xC3\xA9t\xC3\xA9 \xC3\xA0 ok"}}), 30, {{5, 9, 9, 0}, {5, 8, 8, 0}});
  // The cell count is put to the test just when the text is taken as UTF-8. Counted in bytes the
  // line would reach column 11, and the authoring program would stop on column 9 too.
  ASSERT_EQ(session.document.window.encoding(), TextEncoding::Utf8);
  start({Key::Tab, Key::Tab});
  EXPECT_EQ(session.cursorRow, 5);
  EXPECT_EQ(session.cursorColumn, GetParam() == Variant::Reading ? 9 : 8)
      << "column 9 lies past the line's end, except in the reader's blank-filled field";
  EXPECT_EQ(console.beepCount(), GetParam() == Variant::Reading ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, LinkStopsTest, ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return std::string(info.param == Variant::Reading ? "Reading" : "Authoring");
                         });

}  // namespace
