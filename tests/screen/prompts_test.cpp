/*
 * Checks the prompt lines for both program variants: where a message, centred line or question
 * starts, its colours, and which keys end a wait. Tests of waits script their keys, pastes or
 * mouse events before the call that consumes them, then look at the screen and at the input left
 * over.
 */
#include "screen/prompts.h"

#include <gtest/gtest.h>

#include "harness/screen_test.h"
#include "screen/next_step.h"

namespace {

struct PromptsTest : ScreenTest, ::testing::WithParamInterface<Variant> {
  // Members are built in declaration order, so colours must stay above prompts, which is
  // constructed from it.
  Colours colours{console, GetParam()};
  Prompts prompts{console, colours, GetParam()};
  bool reading() const { return GetParam() == Variant::Reading; }
};

TEST_P(PromptsTest, StatusMessageStartColumnsAndColours) {
  colours.scheme.colourMonitor = true;
  prompts.showStatusMessage("Press space bar to continue.");
  EXPECT_EQ(columnOf(25, "Press"), reading() ? 27 : 26);
  EXPECT_COLOURS(25, 1, 80, 14, 0);
  EXPECT_FALSE(console.cursorVisible());
  EXPECT_EQ(console.foreground(), colours.scheme.normalForeground) << "normal colours again";

  std::string legend(78, 'L');
  prompts.showStatusMessage(legend);
  EXPECT_EQ(columnOf(25, legend), reading() ? 2 : 1);

  prompts.showStatusMessage("");
  EXPECT_EQ(row(25), "");
  EXPECT_COLOURS(25, 1, 80, 14, 0);
}

TEST_P(PromptsTest, CentredStartColumns) {
  struct Case {
    int length, authoring, reading;
  };
  // The expected Authoring columns fit 40 minus half the length, with halves rounded to the even
  // number: 33 gives 40 - 16 = 24, but 35 gives 40 - 18 = 22. Reading fits 41 minus half rounded
  // up: 41 - 17 = 24 and 41 - 18 = 23. Length 90 is wider than the screen and starts at column 1.
  for (Case c : {Case{33, 24, 24}, Case{35, 22, 23}, Case{63, 8, 9}, Case{10, 35, 36},
                 Case{90, 1, 1}}) {
    console.moveTo(3, 1);
    console.setOutputWindow(25);
    console.clear();
    prompts.printCentred(std::string(c.length, 'x'));
    EXPECT_EQ(columnOf(1, "x"), reading() ? c.reading : c.authoring) << "length " << c.length;
  }
  EXPECT_EQ(console.currentColumn(), 1);
}

TEST_P(PromptsTest, PrintCentredAtTheFootOfTheWindowScrollsThatWindow) {
  int last = reading() ? 25 : 24;
  console.setOutputWindow(last);
  console.moveTo(1, 1);
  console.write("top");
  console.moveTo(25, 1);
  console.write("status");
  console.moveTo(last, 1);
  prompts.printCentred("bottom");
  // Ending the line on the window's last row scrolls the window, so the text finishes one row
  // higher and the cursor stays on a blank last row.
  EXPECT_EQ(centred(last - 1), "bottom");
  EXPECT_EQ(row(last), "");
  EXPECT_EQ(console.currentRow(), last);
  if (!reading()) {
    // Row 25 lies outside Authoring's 24-row window and must not scroll with it; in Reading it
    // belongs to the window.
    EXPECT_EQ(row(25), "status");
  }
}

TEST_P(PromptsTest, AskYesNoTakesOnlyYAndNInEitherCaseAndStaysOnItsRow) {
  struct Case {
    std::initializer_list<KeyCode> keys;
    bool answer;
  };
  for (Case c : {Case{{Key::Esc, Key::Enter, 'x', -21, 'y'}, true}, Case{{'Y'}, true},
                 Case{{Key::Space, 'n'}, false}, Case{{'N'}, false}}) {
    console.moveTo(22, 1);
    console.pressKeys(c.keys);
    EXPECT_EQ(prompts.askYesNo("Do you have a color monitor"), c.answer);
    EXPECT_TRUE(console.scriptEmpty());
    EXPECT_EQ(console.currentRow(), 22);
  }
  EXPECT_EQ(columnOf(22, "Do you have"), reading() ? 24 : 23);
}

TEST_P(PromptsTest, WaitSpaceBarIgnoresEverythingButTheSpaceBar) {
  console.pressKeys({Key::Enter, 'a', Key::Down, Key::Space});
  console.mouseEvent(5, 5, 1);
  console.mouseEvent(5, 5, 0);
  console.pressKey('z');
  prompts.waitSpaceBar("String not found. ");
  EXPECT_EQ(centred(25),
            "String not found. Press space bar to continue.");
  // The 'z' was scripted behind the mouse events, so None shows that they still stand before it;
  // had the wait swallowed them, this would return 'z'.
  EXPECT_EQ(console.readKey(), Key::None) << "the mouse events stay for their reader";
}

TEST_P(PromptsTest, EscAtTheSpaceBarWaitEndsTheProgram) {
  console.pressKeys({'q', Key::Esc, Key::Space});
  try {
    prompts.waitSpaceBar("");
    FAIL() << "Esc did not end the program";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(console.readKey(), Key::Space);
}

TEST_P(PromptsTest, PastedKeysAnswerNoQuestionAndEndNoWait) {
  console.moveTo(22, 1);
  console.paste("yY\x1b \r\n");
  console.pressKey('n');
  // The pasted y would answer yes, so false shows that only the typed n counted.
  EXPECT_FALSE(prompts.askYesNo("Is this OK"));
  console.paste(" \x1b");
  console.pressKey(Key::Space);
  prompts.waitSpaceBar("");  // the pasted Esc ends nothing
  EXPECT_TRUE(console.scriptEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, PromptsTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return info.param == Variant::Authoring ? "Authoring" : "Reading";
                         });

}  // namespace

namespace {

TEST(PromptsUtf8Test, AMessageWithAUtf8NameIsCentredByItsCellsUnderAUtf8Locale) {
  HeadlessConsole console;
  console.setUtf8Locale(true);
  Colours colours(console, Variant::Authoring);
  Prompts prompts(console, colours, Variant::Authoring);
  const std::string message = "File \xD0\xB4\xD0\xBE\xD0\xBC.txt not found.";  // 23 cells, 26 bytes
  prompts.showStatusMessage(message);
  // 23 cells start in column 40 - 11 = 29, after 28 blanks; counted as 26 bytes, as below, the
  // text starts in column 27.
  EXPECT_EQ(console.rowUtf8(25), std::string(40 - 23 / 2 - 1, ' ') + message);
  console.setUtf8Locale(false);
  prompts.showStatusMessage(message);
  EXPECT_EQ(console.rowText(25).substr(40 - 26 / 2 - 1, 26), message) << "bytes elsewhere";
}

}  // namespace
