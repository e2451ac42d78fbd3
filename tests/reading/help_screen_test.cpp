/*
 * Checks the help page that showHelp draws over the reader's text. Scripted keys go to a small
 * loop program in which H runs showHelp as a step and Q ends the run, and the tests read the
 * headless screen once the script has run out. A script that stops after H therefore leaves the
 * help showing, while one that goes on with a space ends on the page it returns to.
 */
#include "reading/help_screen.h"

#include <gtest/gtest.h>

#include "harness/loop_program.h"
#include "harness/session_test.h"

namespace {

// The reader's page with H as its one command and Q to end the run; the link
// colours are not the defaults, as after a colour choice at start-up.
struct HelpScreenTest : SessionTest {
  HelpScreenTest() : SessionTest(Variant::Reading) {
    session.statusText = "legend";
    session.colours.scheme.colourMonitor = true;
    session.colours.scheme.linkForeground = 14;
    session.colours.scheme.linkBackground = 1;
    load(numberedLines(100), 100);
    // The reset's answer tells whether there is a mouse; the pointer checks below need one.
    session.mousePresent = session.mouse.mouseService(MouseDriver::Reset) != 0;
    // nullopt leaves a key to the loop itself, which is how PgDn and the cursor keys still work
    // here.
    program.onCommand = [this](KeyCode key) -> std::optional<NextStep> {
      if (key == 'H') return NextStep::run([this] { return showHelp(session); });
      if (key == 'Q') return NextStep::end(0);
      return std::nullopt;
    };
  }

  // Runs the keys from the first page until the script runs out.
  void run(std::initializer_list<KeyCode> keys) {
    console.pressKeys(keys);
    runUntilScriptEnds(program, NextStep::drawPage());
  }

  LoopProgram program{session};
};

TEST_F(HelpScreenTest, TheRowsOfTheHelpScreen) {
  run({'H'});
  struct Row {
    int row, column;
    const char* text;
  };
  // Columns count from 1 and become leading blanks: column 37 stands for 36 blanks before
  // Keyboard.
  const Row rows[] = {
      {1, 37, "Keyboard"},
      {2, 1, "PgUp - Move up one page"},
      {3, 1, "PgDn - Move down one page"},
      {4, 1, "Ctrl and PgUp - Move up one line"},
      {5, 1, "Ctrl and PgDn - Move down one line"},
      {6, 1, "Home - Go to first page of text"},
      {7, 1, "End - Go to last page of text"},
      {8, 1, "Cursor keys - Move screen cursor up, down, right, left"},
      {9, 1, "L - Load new file"},
      {10, 1, "Q - Quit and return to DOS"},
      {11, 1, "J - Jump to explanation of link word. To use, move screen cursor to link word"},
      {12, 1, "(Link words look like this.) and press <J>. This operation may be repeated."},
      {13, 1, "B - Backtrack. Go back to link word. This operation may be repeated."},
      {14, 1, "P - Print hard copy of Quillvane file"},
      {15, 1, "S - Search for text string in document."},
      {16, 1, ""},
      {17, 38, "Mouse"},
      {18, 1, "Left button: If mouse cursor is on the bottom row on PgUp, PgDn, Home, or End,"},
      {19, 1, "pressing the left mouse button is the same as pressing that keyboard key. If"},
      {20, 1, "the mouse cursor is on a link word, the left mouse button equals the <J> key."},
      {21, 1, "Otherwise, it moves the screen cursor to the mouse cursor position."},
      {22, 1, "Right button: If mouse cursor is on the bottom row on PgUp or PgDn, the right"},
      {23, 1, "mouse button has the same effect as Ctrl plus that key. Otherwise, it has the"},
      {24, 1, "same effect as the <B> key."},
      {25, 27, "Press space bar to continue."},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(row(r.row), std::string(r.column - 1, ' ') + r.text) << "row " << r.row;
    // Rows 12 and 25 are not white on black all the way, so they are checked apart below.
    if (r.row != 12 && r.row != 25) {
      EXPECT_COLOURS(r.row, 1, 80, 15, 0) << "row " << r.row;
    }
  }
  EXPECT_COLOURS(12, 1, 1, 15, 0);
  // The bracket in column 1 stays white; the 26 characters of the sample fill columns 2 to 27.
  EXPECT_COLOURS(12, 2, 27, 14, 1) << "the sample in the link colours chosen";
  EXPECT_COLOURS(12, 28, 80, 15, 0);
  EXPECT_COLOURS(25, 1, 80, 14, 0);
  EXPECT_FALSE(console.pointerVisible());
}

// Esc and Q would both end with 0, so the unread Q is what proves that Esc ended the run.
TEST_F(HelpScreenTest, EscAtThePauseEndsTheProgram) {
  console.pressKeys({'H', Key::Esc, 'Q'});
  EXPECT_EQ(runToEnd(program, NextStep::drawPage()), 0);
  EXPECT_FALSE(console.scriptEmpty()) << "Q is never read";
  EXPECT_EQ(columnOf(25, "Press space bar to continue."), 27);
}

TEST_F(HelpScreenTest, OtherKeysAndClicksDoNothing) {
  console.pressKeys({Key::PgDn, 'H', Key::Enter, 'B', Key::Down});
  console.click(10, 5, 1);
  console.click(3, 25, 1);
  console.click(78, 25, 2);
  run({});
  EXPECT_EQ(row(1), std::string(36, ' ') + "Keyboard");
  EXPECT_TRUE(program.clicks.empty());
  EXPECT_FALSE(console.pointerVisible());
  EXPECT_EQ(session.document.topLine, 23);
}

TEST_F(HelpScreenTest, LeavingHelpShowsTheSamePageWithTheCursorAtTheTop) {
  run({Key::PgDn, Key::Down, Key::Right, 'H', Key::Space});
  EXPECT_EQ(session.document.topLine, 23);
  EXPECT_EQ(row(1), "Line 24");
  EXPECT_EQ(row(24), "Line 47");
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorColumn, 1);
  EXPECT_EQ(console.currentRow(), 1);
  EXPECT_EQ(console.currentColumn(), 1);
  EXPECT_EQ(columnOf(25, "legend"), 38);
  EXPECT_TRUE(console.pointerVisible());
}

}  // namespace
