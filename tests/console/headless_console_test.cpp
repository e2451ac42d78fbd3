/*
 * Drives the in-memory console the way a program would, by moving the cursor, writing, scrolling
 * and reading keys, then checks the resulting rows, cells and colours. Keys, typed lines and
 * pastes are queued before the read that consumes them, since nothing arrives later. The fixture
 * tests share the console that ScreenTest provides within one test, while the Utf8 tests build
 * their own. Rows and columns count from 1, but rowText returns a string indexed from 0, so column
 * 78 is index 77.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless/headless_console.h"
#include "harness/screen_test.h"

class HeadlessConsoleTest : public ScreenTest {};

TEST_F(HeadlessConsoleTest, ClearingLeavesRowTwentyFiveInTheAuthoringWindowOnly) {
  console.moveTo(25, 1);
  console.write("status");
  console.setColours(15, 1);
  console.clear();
  EXPECT_EQ(row(25), "status");
  EXPECT_COLOURS(1, 1, 80, 15, 1);
  EXPECT_COLOURS(24, 1, 80, 15, 1);

  // With the window widened to 25 rows, the same clear also reaches the status row.
  console.setOutputWindow(25);
  console.clear();
  EXPECT_EQ(row(25), "");
  EXPECT_COLOURS(25, 1, 80, 15, 1);
  EXPECT_EQ(console.currentRow(), 1);
  EXPECT_EQ(console.currentColumn(), 1);
}

TEST_F(HeadlessConsoleTest, LineEndOnTheLastWindowRowScrollsOnlyTheWindow) {
  console.moveTo(1, 1);
  console.write("first");
  console.moveTo(24, 1);
  console.write("last");
  console.moveTo(25, 1);
  console.write("status");
  console.moveTo(24, 5);
  console.setColours(7, 2);
  // Row 24 is the last window row, so ending it moves the rows above up by one and leaves the
  // cursor on 24. The fresh row takes the current colours, 7 on 2, and row 25 stays as it was.
  console.endLine();
  EXPECT_EQ(row(23), "last");
  EXPECT_EQ(row(24), "");
  EXPECT_COLOURS(24, 1, 80, 7, 2);
  EXPECT_EQ(row(25), "status");
  EXPECT_EQ(console.currentRow(), 24);

  console.setOutputWindow(25);
  console.moveTo(25, 1);
  // Now row 25 is the last window row, so ending it scrolls the status text up to row 24.
  console.endLine();
  EXPECT_EQ(row(24), "status");
  EXPECT_EQ(row(25), "");
}

TEST_F(HeadlessConsoleTest, WritingToTheEndOfRowTwentyFiveNeverScrolls) {
  for (int window : {24, 25}) {
    console.setOutputWindow(window);
    console.moveTo(24, 1);
    console.write("above");
    console.moveTo(25, 1);
    // Exactly 80 characters fill the row to its last column. A scroll at that point would push
    // "above" off row 24, even when row 25 belongs to the window.
    console.write(std::string(80, 'x'));
    EXPECT_EQ(row(24), "above") << "window " << window;
    EXPECT_EQ(row(25), std::string(80, 'x'));
  }
}

TEST_F(HeadlessConsoleTest, WriteWrapsPastColumnEighty) {
  console.moveTo(3, 78);
  console.write("abcde");
  EXPECT_EQ(console.rowText(3).substr(77), "abc");
  EXPECT_EQ(row(4), "de");
}

TEST_F(HeadlessConsoleTest, ScrollsMoveRowsOneToTwentyFourAndFillWithTheAttribute) {
  for (int r = 1; r <= 25; ++r) {
    console.moveTo(r, 1);
    console.write("row " + std::to_string(r));
  }
  // The attribute holds the background in its high four bits and the foreground in the low four:
  // 0x1F fills the freed row with 15 on 1.
  console.scrollText(Console::Scroll::Up, 0x1F);
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(row(23), "row 24");
  EXPECT_EQ(row(24), "");
  EXPECT_COLOURS(24, 1, 80, 15, 1);
  EXPECT_EQ(row(25), "row 25");

  console.scrollText(Console::Scroll::Down, 0x07);
  EXPECT_EQ(row(1), "");
  EXPECT_COLOURS(1, 1, 80, 7, 0);
  // Scrolling up took "row 2" to row 1 and scrolling down brings it back. The text "row 1" left
  // the screen in the first scroll, so row 1 is now blank.
  EXPECT_EQ(row(2), "row 2");
  EXPECT_EQ(row(24), "row 24");
  EXPECT_EQ(row(25), "row 25");
}

TEST_F(HeadlessConsoleTest, BlinkingForegroundsAndBrightBackgroundsAreKept) {
  // Foreground 20 is 16 + 4: colour 4 with blinking. The attribute comes to 9 * 16 + 4 = 0x94, so
  // blinking is checked through its own flag.
  console.setColours(20, 9);
  console.moveTo(2, 1);
  console.write("b");
  EXPECT_EQ(console.cell(2, 1).foreground, 4);
  EXPECT_EQ(console.cell(2, 1).background, 9);
  EXPECT_TRUE(console.cell(2, 1).blink);
  EXPECT_EQ(console.cell(2, 1).attribute(), 0x94);
}

TEST_F(HeadlessConsoleTest, KeysTypedAheadAreReadInOrderAndAnEmptyScriptFails) {
  console.pressKeys({'a', Key::Up, Key::CtrlPgDn});
  EXPECT_EQ(console.readKey(), 'a');
  EXPECT_EQ(console.readKey(), Key::Up);
  EXPECT_EQ(console.readKey(), Key::CtrlPgDn);
  EXPECT_EQ(console.readKey(), Key::None);
  // On an empty script readKey answers Key::None, but waitKey throws, so a test that queues too
  // few keys fails instead of waiting forever.
  EXPECT_THROW(waitKey(console), HeadlessConsole::ScriptExhausted);
}

TEST_F(HeadlessConsoleTest, TypedLineEchoesAndEndsItsRowOnlyInTheOrdinaryForm) {
  console.setColours(14, 0);
  console.moveTo(20, 5);
  console.typeLine("ab\x82z");
  EXPECT_EQ(readTypedLine(console, LineEnd::EndRow), "ab\x82z");
  EXPECT_EQ(console.rowText(20).substr(4, 4), "ab\x82z");
  EXPECT_COLOURS(20, 5, 8, 14, 0);
  EXPECT_EQ(console.currentRow(), 21);
  EXPECT_EQ(console.currentColumn(), 1);

  console.moveTo(25, 70);
  // From column 70 to column 80 there are 11 cells, so only 11 of the 20 characters are accepted.
  console.typeLine(std::string(20, 'q'));
  std::string line = readTypedLine(console, LineEnd::StayOnRow);
  EXPECT_EQ(line, std::string(11, 'q')) << "the echo stops at the edge of the row, column 80 filled";
  EXPECT_EQ(console.rowText(25).substr(69), std::string(11, 'q'));
  EXPECT_EQ(console.currentRow(), 25);
}

TEST_F(HeadlessConsoleTest, BackspaceTakesBackTheLastCharacter) {
  console.moveTo(5, 1);
  console.pressKeys({'a', 'b', Key::Backspace, 'c', Key::Enter});
  EXPECT_EQ(readTypedLine(console, LineEnd::EndRow), "ac");
  EXPECT_EQ(row(5), "ac");
}

TEST_F(HeadlessConsoleTest, BackspaceAtTheEndOfARowTakesBackColumnEighty) {
  struct Case {
    std::initializer_list<KeyCode> keys;
    const char* line;
  };
  // From column 78: x, y and z fill the row to its last column; q goes on below.
  for (Case c : {Case{{'x', 'y', 'z', Key::Backspace, 'w', Key::Enter}, "xyw"},
                 Case{{'x', 'y', 'z', 'q', Key::Backspace, Key::Backspace, 'w', Key::Enter}, "xyw"}}) {
    // Both cases use the same rows, so the screen is cleared to keep the first case's text out of
    // the second's checks.
    console.clear();
    console.moveTo(5, 78);
    console.pressKeys(c.keys);
    EXPECT_EQ(readTypedLine(console, LineEnd::EndRow), c.line);
    EXPECT_EQ(console.rowText(5).substr(77), c.line);
    // In the second case q was echoed on row 6. The first Backspace must erase it there, and the
    // next must go back up to column 80 to remove z.
    EXPECT_EQ(row(6), "");
  }
}

namespace {

TEST(HeadlessConsoleUtf8Test, RowsAndTheDumpShowCharactersOutsideCodePage437) {
  HeadlessConsole console;
  console.moveTo(2, 1);
  console.write("caf\x82 ");
  Glyph wide;
  wide.add(0x65E5);
  // A wide glyph covers two cells. rowUtf8 gives the character once, while rowText keeps one byte
  // for each cell and so shows '?' followed by a blank.
  wide.width = 2;
  console.writeGlyph(wide);
  console.write("!");
  EXPECT_EQ(console.rowUtf8(2), "caf\xC3\xA9 \xE6\x97\xA5!");
  EXPECT_EQ(console.rowText(2).substr(0, 8), "caf\x82 ? !");
  EXPECT_NE(console.dump().find(" 2|caf? \xE6\x97\xA5!"), std::string::npos) << console.dump();
}

TEST(HeadlessConsoleUtf8Test, TypedUnicodeKeysAreKeptInTheFormAsked) {
  for (TypedForm form : {TypedForm::Cp437, TypedForm::Utf8}) {
    HeadlessConsole console;
    console.typeUtf8("\xC3\xA9\xE6\x97\xA5x");  // é, a wide character, x
    console.pressKey(Key::Enter);
    bool lost = false;
    const std::string line = readTypedLine(console, LineEnd::StayOnRow, form, &lost);
    if (form == TypedForm::Utf8) {
      EXPECT_EQ(line, "\xC3\xA9\xE6\x97\xA5x");
      EXPECT_FALSE(lost);
      EXPECT_EQ(console.rowUtf8(1), "\xC3\xA9\xE6\x97\xA5x");
      // From column 1 the echo takes 1 + 2 + 1 cells, which leaves the cursor on column 5.
      EXPECT_EQ(console.currentColumn(), 5);
    } else {
      EXPECT_EQ(line, "\x82x");  // code page 437 has no such wide character
      // The flag tells the caller that the line is shorter than what was typed, because a
      // character had no code page 437 byte and was dropped.
      EXPECT_TRUE(lost);
    }
  }
}

TEST(HeadlessConsoleUtf8Test, BackspaceTakesBackAWholeCharacterAndBothItsCells) {
  HeadlessConsole console;
  console.typeUtf8("a\xE6\x97\xA5");
  // The wide character stood in columns 2 and 3. Both must be freed, so that b lands in column 2
  // right after a.
  console.pressKeys({Key::Backspace, 'b', Key::Enter});
  EXPECT_EQ(readTypedLine(console, LineEnd::StayOnRow, TypedForm::Utf8), "ab");
  EXPECT_EQ(console.rowUtf8(1), "ab");
}

}  // namespace

TEST_F(HeadlessConsoleTest, PastedTextReachesOnlyATypedLineWithoutItsLineEnds) {
  console.paste("q\r\n");
  console.pressKey('a');
  EXPECT_EQ(console.readKey(), 'a') << "a command read passes over the paste";
  // The line end inside the paste does not finish the line, and the pasted escape and backspace
  // are dropped too, so the final "o" survives. The typed "!" then follows the pasted text.
  console.paste("one\r\ntwo\x1b\x08");
  console.typeLine("!");
  console.moveTo(3, 1);
  EXPECT_EQ(readTypedLine(console, LineEnd::EndRow), "onetwo!");
  EXPECT_EQ(row(3), "onetwo!");
  console.paste("xyz");
  EXPECT_EQ(console.readKey(), Key::None);
  EXPECT_TRUE(console.scriptEmpty()) << "pasted keys are thrown away, not kept for later";
  console.paste("caf\xC3\xA9\n");
  // The pasted newline is ignored, so a pressed Enter is needed to finish the line.
  console.pressKey(Key::Enter);
  EXPECT_EQ(readTypedLine(console, LineEnd::StayOnRow, TypedForm::Utf8), "caf\xC3\xA9") << "characters outside ASCII too";
}
