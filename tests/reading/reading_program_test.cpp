/*
 * Drives the whole reading program on a headless console: title questions, legend, keys, clicks,
 * links, quitting, and texts that can no longer be read. A test usually writes a document, queues
 * keys and calls runUntilWaiting, which starts the program and stops when the script is used up.
 * More keys or clicks followed by resume go on from the command loop with the same session, so
 * page and cursor carry over from step to step within a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "document/error_code.h"
#include "harness/faulty_file_system.h"
#include "reading/reading_program.h"
#include "reading_test.h"

namespace {

using ReadingProgramTest = ReadingTest;

// What row 25 says, without the blanks that centre it.
std::string status(const std::string& row) { return row.substr(row.find_first_not_of(' ')); }

TEST_F(ReadingProgramTest, TitleStandsOneColumnFurtherRight) {
  while (!console.scriptEmpty()) console.readKey();  // no answers: stop at the first question
  // start runs as a step inside the loop; called as an argument it would run out of keys before
  // runUntilScriptEnds had begun.
  runUntilScriptEnds(program, NextStep::run([this] { return program.start(""); }));
  EXPECT_EQ(columnOf(1, "Presenting"), 36);
  EXPECT_EQ(columnOf(4, "\xBA Quillvane \xBA"), 34);
  EXPECT_EQ(columnOf(7, "Version 4.1"), 35);
  EXPECT_EQ(columnOf(22, "Do you have a color monitor (Y/N)? "), 24);
}

TEST_F(ReadingProgramTest, LegendFillsColumnsTwoToSeventyNine) {
  writeDocument("ONLY", numberedLines(30), 30);
  runUntilWaiting();
  EXPECT_EQ(ReadingLegend.size(), 78u);
  EXPECT_EQ(columnOf(25, ReadingLegend), 2);
  EXPECT_EQ(console.rowText(25).substr(71, 3), "End");
  EXPECT_EQ(console.rowText(25).substr(75, 4), "PgDn");
  EXPECT_COLOURS(25, 2, 79, 14, 0);
  EXPECT_EQ(session().normalStatusText, ReadingLegend);
  EXPECT_TRUE(session().mousePresent);
}

TEST_F(ReadingProgramTest, ArgumentLosesLeadingBlanksAndTabsOnly) {
  EXPECT_EQ(readingArgument(" \t story.txt"), "story.txt");
  EXPECT_EQ(readingArgument("\t\t"), "");
  EXPECT_EQ(readingArgument("a b "), "a b ");
}

TEST_F(ReadingProgramTest, LettersAndArrowsAreDifferentKeys) {
  writeDocument("ONLY", numberedLines(30), 30);
  console.pressKeys({Key::Down, Key::Down});
  runUntilWaiting();
  ASSERT_EQ(session().cursorRow, 3);
  // Up is -72, H is 72; Down is -80, P is 80: the letters never move the
  // cursor by a row.
  console.pressKey('H');
  resume();
  EXPECT_NE(session().cursorRow, 2);
  console.pressKeys({Key::Down, Key::Down});
  resume();
  const int before = session().cursorRow;
  console.pressKey('P');
  resume();
  EXPECT_NE(session().cursorRow, before + 1);
  console.pressKey(Key::Up);
  resume();
  // Row 1 is allowed too, so the check does not depend on where P left the cursor.
  EXPECT_TRUE(session().cursorRow == 1 || session().cursorRow == before - 1);
}

TEST_F(ReadingProgramTest, EscDoesNothing) {
  writeDocument("ONLY", numberedLines(30), 30);
  console.pressKeys({Key::PgDn, Key::Down});
  runUntilWaiting();
  const std::string screen = console.dump();
  console.pressKey(Key::Esc);
  resume();
  EXPECT_EQ(console.dump(), screen);
  EXPECT_EQ(session().cursorRow, 2);
  // 30 lines less the 24 of a page: PgDn stops at the last full page instead of moving on by 23.
  EXPECT_EQ(document().topLine, 6);
}

TEST_F(ReadingProgramTest, LegendClicksStandOneColumnFurtherRight) {
  writeDocument("ONLY", numberedLines(100), 100);
  runUntilWaiting();
  console.click(74, 25, 1);  // End in the reader, between labels in the author's legend
  resume();
  // 100 lines less 24 rows give 76; each PgUp then takes off 23, to 53 and 30.
  EXPECT_EQ(document().topLine, 76);
  console.click(5, 25, 1);  // PgUp
  resume();
  EXPECT_EQ(document().topLine, 53);
  console.click(1, 25, 1);  // before the legend: still PgUp
  resume();
  EXPECT_EQ(document().topLine, 30);
  console.click(6, 25, 1);  // the blank between PgUp and Home
  resume();
  EXPECT_EQ(document().topLine, 30);
  console.click(10, 25, 1);  // Home
  resume();
  EXPECT_EQ(document().topLine, 0);
}

TEST_F(ReadingProgramTest, LinkFollowedAndBackByKeyAndMouse) {
  std::string text = "See target here\r\n" + numberedLines(59);
  writeDocument("ONLY", text, 60, {{1, 5, 10, 40}});
  console.pressKeys({Key::Right, Key::Right, Key::Right, Key::Right, 'j'});
  runUntilWaiting();
  EXPECT_EQ(document().topLine, 40);
  EXPECT_EQ(row(1), "Line 40");
  console.pressKey('b');
  resume();
  EXPECT_EQ(document().topLine, 0);
  // Column 7 lies inside the link, so the left button follows it; the right button below goes back
  // like B.
  console.click(7, 1, 1);
  resume();
  EXPECT_EQ(document().topLine, 40);
  console.click(3, 3, 2);
  resume();
  EXPECT_EQ(document().topLine, 0);
  console.pressKey('J');  // the cursor is on row 1, column 1: no link
  resume();
  EXPECT_EQ(row(25).substr(row(25).find_first_not_of(' ')),
            "The cursor is not on a link word. Press space bar to continue.");
}

TEST_F(ReadingProgramTest, QuitClearsAllRowsInLightGreyOnBlack) {
  writeDocument("ONLY", numberedLines(30), 30);
  console.pressKey('q');
  EXPECT_EQ(runProgram(), 0);
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(r), "") << "row " << r;
    EXPECT_COLOURS(r, 1, 80, 7, 0);
  }
  EXPECT_TRUE(console.cursorVisible());
  EXPECT_EQ(console.cursorShape().startLine, 7);
  EXPECT_EQ(console.cursorShape().endLine, 7);
  EXPECT_FALSE(console.pointerVisible());
}

TEST_F(ReadingProgramTest, AFailureAwayFromThePageRedrawsIt) {
  writeDocument("ONLY", numberedLines(30), 30);
  runUntilWaiting();
  // The second argument is the step that failed; as it is not the drawing of the page, trap
  // answers with that.
  const NextStep next = program.trap(ErrorCode::FileNotFound, NextStep::run([] { return NextStep::drawPage(); }));
  EXPECT_EQ(next.kind, StepKind::DrawPage);
}

TEST_F(ReadingProgramTest, ATextThatVanishesReadsOnAsBlankLines) {
  writeDocument("LONG", numberedLines(900), 900);
  writeDocument("OTHER", "Other text\r\n", 1);
  runUntilWaiting("long");
  // The first lines are already in the window, so the loss shows only when a later part must be
  // read.
  std::filesystem::remove(dir / "LONG.TXT");

  // A search that needs a reload goes on over blank lines to its end.
  console.typeLine("s");
  console.typeLine("line 850");
  resume();
  EXPECT_EQ(status(row(25)), "String not found. Press space bar to continue.");
  console.pressKey(' ');
  resume();
  EXPECT_EQ(row(1), "Line 1") << "the page before the search";
  // A line that could not be read is a full field of 79 blanks, not an empty string.
  EXPECT_EQ(document().window.windowLine(850), std::string(79, ' '));

  // A page beyond the window is drawn blank and the command loop runs on.
  console.pressKey(Key::End);
  resume();
  // The announced 900 lines still set the end: 900 less 24 is 876.
  EXPECT_EQ(document().topLine, 876);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_EQ(columnOf(25, ReadingLegend), 2);
  console.pressKey(Key::PgUp);
  resume();
  EXPECT_LT(document().topLine, 876);
  EXPECT_EQ(row(1), "");

  // L loads another document.
  console.pressKey('l');
  console.typeLine("other");
  resume();
  EXPECT_EQ(document().indexName, "OTHER.QVF");
  EXPECT_EQ(row(1), "Other text");
}

TEST_F(ReadingProgramTest, ATextThatFailsOnReloadReadsOnAsBlankLines) {
  FaultyFileSystem faulty(files);
  // A second program is needed because the fault must sit in its file system; it uses up the
  // fixture's two answers.
  ReadingProgram over(Devices{console, &console, &graphics, &interpreter, faulty}, printer);
  writeDocument("LONG", numberedLines(900), 900);
  runUntilScriptEnds(over, over.start("long"));
  // Set after start, so that the first load succeeds and the fault meets the reload for End.
  faulty.reading = {ErrorCode::DeviceIoError, 10, 1};
  console.pressKey(Key::End);
  runUntilScriptEnds(over, NextStep::commandLoopFirst());
  const LineWindow& window = over.session().document.window;
  EXPECT_EQ(window.lastLine(), 900);
  EXPECT_EQ(window.windowLine(110), "Line 110" + std::string(71, ' '));
  EXPECT_EQ(window.windowLine(111), std::string(79, ' ')) << "the line that failed";
  EXPECT_EQ(row(24), "") << "and every line after it";
  EXPECT_EQ(columnOf(25, ReadingLegend), 2);
}

}  // namespace
