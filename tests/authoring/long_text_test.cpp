/*
 * Drives the whole program over a generated text of the greatest allowed length, then over one a
 * line longer. Keys are queued on the console before the program runs or resumes, and the checks
 * read the screen rows and the document's state once it waits or ends.
 */
#include <gtest/gtest.h>

#include "authoring/program_test.h"
#include "document/count_lines.h"

namespace {

// The longest text a document may have, generated for the test.
struct LongTextTest : WholeProgramTest {
  void SetUp() override { dir.write("LONG.TXT", numberedLines(MaxTextLines)); }
};

TEST_F(LongTextTest, LoadsPagesToItsEndAndBackWithTheWindowReloaded) {
  writeIndex("LONG.QVF", "LONG.TXT", MaxTextLines);
  runUntilWaiting("long");
  // Held across each resume, so the later checks see this same window after it moves.
  const LineWindow& window = document().window;
  ASSERT_EQ(document().lineCount, 32767);
  EXPECT_EQ(window.lastLine(), 750);
  EXPECT_EQ(window.offsetCount(), 15000);

  console.pressKey(Key::End);
  resume();
  EXPECT_EQ(document().topLine, 32743);
  EXPECT_EQ(window.firstLine(), 32018) << "moved back to end at the last line";
  EXPECT_EQ(window.lastLine(), 32767);
  EXPECT_EQ(row(1), "Line 32744");
  EXPECT_EQ(row(24), "Line 32767");

  console.pressKey(Key::PgUp);
  resume();
  EXPECT_EQ(row(1), "Line 32721");
  EXPECT_EQ(window.firstLine(), 32018) << "a page back within the window reads nothing";

  console.pressKey(Key::Home);
  resume();
  EXPECT_EQ(document().topLine, 0);
  EXPECT_EQ(window.firstLine(), 1);
  EXPECT_EQ(window.lastLine(), 750);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(25), AuthoringLegend);
}

TEST_F(LongTextTest, ANewDocumentCountsEveryLine) {
  console.pressKey('y');
  console.typeLine("LONG.TXT");
  console.pressKey(Key::End);
  runUntilWaiting();
  EXPECT_EQ(document().lineCount, 32767);
  EXPECT_EQ(row(24), "Line 32767");
}

TEST_F(LongTextTest, OneLineMoreThanALineCountHoldsCannotBeRecovered) {
  dir.write("LONGER.TXT", numberedLines(MaxTextLines + 1));
  console.pressKey('y');
  console.typeLine("LONGER.TXT");
  console.pressKey('k');
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(columnOf(5, "Error #  6 . Cannot recover. Program aborted."), 1);
  EXPECT_EQ(row(6), "Overflow while counting the lines of LONGER.TXT");
}

}  // namespace
