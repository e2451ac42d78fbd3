/*
 * Drives the shared command loop with scripted keys and mouse events and compares topLine, the
 * cursor and the screen rows that result. A test loads a text, queues input on the console and
 * calls runUntilScriptEnds with the step to begin at: drawPage draws the page and goes on into the
 * loop, while a commandLoop step carries on from the state the last run left. topLine counts from
 * 0 and screen rows from 1, so row r shows line topLine + r.
 */
#include "screen/command_loop.h"

#include <gtest/gtest.h>

#include "harness/loop_program.h"
#include "harness/session_test.h"

namespace {

struct CommandLoopTest : SessionTest, ::testing::WithParamInterface<Variant> {
  // Q ends the run; clicks on the text are only recorded.
  CommandLoopTest() : SessionTest(GetParam()) {
    session.statusText = "legend";
    // An empty result hands the key back to the loop, which then does its own paging or cursor
    // move.
    program.onCommand = [](KeyCode key) -> std::optional<NextStep> {
      if (key == 'Q') return NextStep::end(0);
      return std::nullopt;
    };
  }
  bool reading() const { return GetParam() == Variant::Reading; }

  // Loads a text of n numbered lines and runs the keys from its first page.
  void run(int lines, std::initializer_list<KeyCode> keys, bool mouse = false) {
    load(numberedLines(lines), lines);
    session.mousePresent = mouse;
    console.pressKeys(keys);
    runUntilScriptEnds(program, NextStep::drawPage());
  }
  int top() const { return session.document.topLine; }

  LoopProgram program{session};
};

TEST_P(CommandLoopTest, PageDownOnAHundredLines) {
  struct Case {
    int presses, topLine;
  };
  // A press moves 23 lines, so one line of the old page stays in sight. The third press goes to 76
  // instead of 46 + 23 = 69: 100 - 24 = 76 is the last topLine that fills all 24 rows, and the
  // fourth press stays there.
  for (Case c : {Case{1, 23}, Case{2, 46}, Case{3, 76}, Case{4, 76}}) {
    session.document.topLine = 0;
    std::vector<KeyCode> keys(c.presses, Key::PgDn);
    load(numberedLines(100), 100);
    for (KeyCode k : keys) console.pressKey(k);
    runUntilScriptEnds(program, NextStep::drawPage());
    EXPECT_EQ(top(), c.topLine) << c.presses << " presses";
  }
  EXPECT_EQ(row(1), "Line 77");
  EXPECT_EQ(row(24), "Line 100");
}

TEST_P(CommandLoopTest, PagingKeysOnAShortText) {
  run(10, {Key::End});
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(row(1), "Line 1");
  int drawn = program.pagesDrawn;
  console.pressKeys({Key::PgDn, Key::CtrlPgDn, Key::PgUp, Key::CtrlPgUp});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(program.pagesDrawn, drawn) << "nothing to page to";
  EXPECT_EQ(top(), 0);
  console.pressKey(Key::Home);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(row(10), "Line 10");
}

TEST_P(CommandLoopTest, EndHomeAndPageUp) {
  run(100, {Key::End});
  EXPECT_EQ(top(), 76);
  session.document.topLine = 10;
  console.pressKey(Key::PgUp);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 0);
  console.pressKeys({Key::End, Key::Home});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(row(1), "Line 1");
}

TEST_P(CommandLoopTest, CursorKeysStopAtTheTextAndWrapWithinTheRow) {
  run(3, {Key::Up, Key::Left});
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorColumn, 80);
  EXPECT_EQ(top(), 0);
  // Right wraps from column 80 to 1 and then reaches 2, still on row 1. The four Downs give rows
  // 2, 3, 3 and 3, because the text has three lines.
  console.pressKeys({Key::Right, Key::Right, Key::Down, Key::Down, Key::Down, Key::Down});
  runUntilScriptEnds(program, NextStep::commandLoopFirst());
  EXPECT_EQ(session.cursorColumn, 2);
  EXPECT_EQ(session.cursorRow, 3) << "Down stops on the last source line";
  EXPECT_EQ(console.currentRow(), 3);
  EXPECT_EQ(console.currentColumn(), 2);
  EXPECT_TRUE(console.cursorVisible());
  EXPECT_EQ(console.cursorShape().endLine, 13);
}

TEST_P(CommandLoopTest, DownOnRowTwentyFourScrollsOneLineAndDrawsOneRow) {
  std::vector<KeyCode> downs(24, Key::Down);
  load(numberedLines(40), 40);
  for (KeyCode k : downs) console.pressKey(k);
  runUntilScriptEnds(program, NextStep::drawPage());
  EXPECT_EQ(top(), 1);
  EXPECT_EQ(session.cursorRow, 24);
  EXPECT_EQ(row(1), "Line 2");
  EXPECT_EQ(row(24), "Line 25");
  EXPECT_EQ(row(25).find("legend") != std::string::npos, true);
  EXPECT_EQ(program.pagesDrawn, 1);
  EXPECT_EQ(program.rowDraws, 1);
  EXPECT_EQ(console.currentRow(), 24);
}

TEST_P(CommandLoopTest, OneLineScrollsBothWaysLeaveRowTwentyFive) {
  run(40, {Key::CtrlPgDn, Key::CtrlPgDn});
  // The marker would move or vanish if a one-line scroll took in row 25 or a full page were drawn.
  console.moveTo(25, 1);
  console.write("marker");
  console.pressKeys({Key::CtrlPgUp});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 1);
  EXPECT_EQ(row(1), "Line 2");
  EXPECT_EQ(row(24), "Line 25");
  EXPECT_EQ(row(25).substr(0, 6), "marker");
  EXPECT_EQ(program.pagesDrawn, 1);
}

TEST_P(CommandLoopTest, ScrolledInRowsTakeThePageColours) {
  // Colours each program can hold: a bright background in the authoring
  // program, numbers beyond the palette in the reading one (46 on 9 shows as
  // the blinking form of 14 on 1).
  session.colours.scheme.normalForeground = reading() ? 46 : 14;
  session.colours.scheme.normalBackground = 9;
  const int background = reading() ? 1 : 9;
  run(40, {Key::CtrlPgDn, Key::CtrlPgDn, Key::CtrlPgUp});
  EXPECT_EQ(top(), 1);
  EXPECT_COLOURS(12, 1, 80, 14, background) << "the cleared page";
  EXPECT_COLOURS(24, 1, 80, 14, background) << "the row scrolled in at the foot";
  EXPECT_COLOURS(1, 1, 80, 14, background) << "the row scrolled in at the top";
}

TEST_P(CommandLoopTest, WithoutAMouseTheDriverIsNeverAsked) {
  run(40, {Key::PgDn, 'x', Key::Down});
  EXPECT_EQ(console.mousePolls(), 0);
}

TEST_P(CommandLoopTest, ClicksOnTheLegendLabels) {
  // The reading program shows its legend one column further right, so the same labels are hit at
  // column + 1.
  const int shift = reading() ? 1 : 0;
  // Column 1 goes back a page, 40 - 23 = 17; column 4 goes back one line and column 78 forward
  // one. Columns 6 and 9 lead to the start, and 71, 73 and 75 to 100 - 24 = 76. Columns 5, 40 and
  // 74 leave the page alone, and so does column 20 with both buttons down.
  struct Case {
    int column, buttons, topLine;
  };
  // From topLine 40 of 100 lines.
  for (Case c : {Case{1, 1, 17}, Case{4, 2, 39}, Case{6, 1, 0}, Case{9, 2, 0}, Case{71, 1, 76},
                 Case{73, 2, 76}, Case{75, 1, 76}, Case{78, 2, 41}, Case{5, 1, 40},
                 Case{40, 1, 40}, Case{74, 1, 40}, Case{20, 3, 40}}) {
    load(numberedLines(100), 100);
    session.mousePresent = true;
    session.document.topLine = 40;
    console.click(c.column + shift, 25, c.buttons);
    runUntilScriptEnds(program, NextStep::drawPage());
    EXPECT_EQ(top(), c.topLine) << "column " << c.column << " buttons " << c.buttons;
  }
  EXPECT_TRUE(program.clicks.empty());
}

TEST_P(CommandLoopTest, ClicksOnTheText) {
  run(40, {}, true);
  console.click(12, 7, 1);
  // The recorded row stays 7 although this click is on row 3, since the record takes the cursor's
  // place and button 2 does not move the cursor.
  console.click(30, 3, 2);
  console.mouseEvent(5, 5, 3);
  console.mouseEvent(5, 5, 0);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  ASSERT_EQ(program.clicks.size(), 2u);
  EXPECT_EQ(program.clicks[0].buttons, 1);
  EXPECT_EQ(program.clicks[0].row, 7);
  EXPECT_EQ(program.clicks[0].column, 12);
  EXPECT_EQ(program.clicks[1].buttons, 2);
  EXPECT_EQ(program.clicks[1].row, 7) << "a right click leaves the cursor";
  EXPECT_EQ(session.cursorColumn, 12);
}

TEST_P(CommandLoopTest, BothButtonsTogetherDoNothing) {
  run(40, {}, true);
  console.mouseEvent(5, 25, 3);
  console.mouseEvent(5, 25, 0);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 0);
  EXPECT_TRUE(program.clicks.empty());
  EXPECT_EQ(program.pagesDrawn, 1);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, CommandLoopTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return info.param == Variant::Authoring ? "Authoring" : "Reading";
                         });

}  // namespace

namespace {

struct PointerTest : SessionTest {};

TEST_F(PointerTest, ThePointerIsVisibleWhileTheLoopWaits) {
  load(numberedLines(40), 40);
  // The flag comes from resetting the driver here, because the reset leaves the pointer hidden and
  // that hide has to be undone too.
  session.mousePresent = session.mouse.mouseService(MouseDriver::Reset) != 0;
  LoopProgram program{session};
  console.pressKeys({Key::CtrlPgDn, Key::PgDn});
  runUntilScriptEnds(program, NextStep::drawPage());
  EXPECT_TRUE(console.pointerVisible()) << "after the reset's hide, a page's and a scroll's";
}

}  // namespace
