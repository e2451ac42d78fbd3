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

// Esc at a space-bar wait ends the program, after offering to save unsaved
// changes as Q does; the exit status is 0 either way.
struct EscAtWaitCase {
  const char* what;
  bool unsaved;
  KeyCode answer;        // to the save question, when it is asked
  const char* saved;     // the index afterwards; empty when none is written
};

struct EscAtWaitTest : AuthoringCommandsTest, ::testing::WithParamInterface<EscAtWaitCase> {
  void SetUp() override {
    s.statusText = s.normalStatusText = AuthoringLegend;
    loadDocument(dir, s, numberedLines(30), 30, {{1, 1, 4, 5}, {3, 1, 4, 0}});
  }
};

TEST_P(EscAtWaitTest, EscAtASpaceBarWaitOffersUnsavedLinksThenEnds) {
  const EscAtWaitCase& c = GetParam();
  // U takes the link away; J on the next line, which has none, waits.
  if (c.unsaved) run({'U', Key::Down, 'J', Key::Esc, 'x', Key::Esc, c.answer});
  else run({Key::Down, 'J', Key::Esc});
  EXPECT_EQ(status, 0) << c.what;
  EXPECT_EQ(dir.read("TEXT.QVF"), c.saved) << c.what;
  if (c.unsaved) {
    EXPECT_EQ(centred(25), "File has been changed since last save. Save modified file (Y/N)?") << c.what;
  } else {
    EXPECT_EQ(centred(25), "The cursor is not on a link word. Press space bar to continue.") << "nothing asked";
  }
  EXPECT_TRUE(console.scriptEmpty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EscAtWaitTest,
    ::testing::Values(EscAtWaitCase{"unsaved, saved on Y", true, 'y',
                                    "TEXT.TXT\r\n30\r\n1\r\n3\r\n1\r\n4\r\n0\r\n"},
                      EscAtWaitCase{"unsaved, given up on N", true, 'N', ""},
                      EscAtWaitCase{"nothing unsaved: the end at once", false, 0, ""}),
    [](const auto& info) { return std::string(info.param.unsaved ? (info.param.answer == 'y' ? "Yes" : "No") : "Unchanged"); });

}  // namespace
