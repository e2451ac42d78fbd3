#include <gtest/gtest.h>

#include "authoring/authoring_program.h"
#include "document/link_index.h"
#include "harness/session_test.h"

namespace {

TEST(IndexArgumentTest, LeadingBlanksGoAndLettersBecomeCapitals) {
  struct Case {
    const char* argument;
    const char* name;
  };
  for (Case c : {Case{"story", "STORY"}, Case{"   story.qvf", "STORY.QVF"}, Case{"   ", ""},
                 Case{"", ""}, Case{"dir/\x82t.qvf", "DIR/\x82T.QVF"}})
    EXPECT_EQ(indexArgument(c.argument), c.name) << c.argument;
}

// The authoring program over a loaded document, started at its first page.
struct AuthoringCommandsTest : DeviceTest {
  AuthoringProgram program{devices()};
  Session& s = program.session();

  void SetUp() override {
    s.statusText = s.normalStatusText = AuthoringLegend;
    loadDocument(dir, s, numberedLines(30), 30);
  }
  // Runs the keys from the first page; `status` is the exit status, -1
  // while the program still waits.
  void run(std::initializer_list<KeyCode> keys) {
    console.pressKeys(keys);
    status = -1;
    try {
      status = runSteps(program, NextStep::drawPage());
    } catch (const HeadlessConsole::ScriptExhausted&) {
    }
  }
  int status = -1;
};

TEST_F(AuthoringCommandsTest, QuitLeavesGreyOnBlackAThinCursorAndRowTwentyFive) {
  run({Key::Down, 'q'});
  EXPECT_EQ(status, 0);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_COLOURS(1, 1, 80, 7, 0);
  EXPECT_EQ(row(25), AuthoringLegend);
  EXPECT_TRUE(console.cursorVisible());
  EXPECT_EQ(console.cursorShape().startLine, 7);
  EXPECT_EQ(console.cursorShape().endLine, 7);
  EXPECT_EQ(console.currentRow(), 1);
  EXPECT_EQ(console.currentColumn(), 1);
  EXPECT_FALSE(dir.exists("TEXT.QVF")) << "an unchanged index is not saved";
}

TEST_F(AuthoringCommandsTest, DiskWritesTheIndexAndShowsTheStatusRowAgain) {
  run({Key::Down, Key::Right, 'D'});
  EXPECT_EQ(dir.read("TEXT.QVF"), "TEXT.TXT\r\n30\r\n0\r\n");
  EXPECT_EQ(row(25), AuthoringLegend);
  EXPECT_EQ(console.currentRow(), 2) << "the cursor stays where it was";
  EXPECT_EQ(console.currentColumn(), 2);
  EXPECT_TRUE(console.cursorVisible());
}

TEST_F(AuthoringCommandsTest, QuitOffersToSaveAModifiedIndex) {
  s.document.modified = true;
  run({'Q', Key::Esc, 'x', 'y'});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir.read("TEXT.QVF"), "TEXT.TXT\r\n30\r\n0\r\n");
  EXPECT_EQ(centred(25),
            "File has been changed since last save. Save modified file (Y/N)?");
}

}  // namespace
