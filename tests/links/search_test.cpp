#include "links/search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "document/error_code.h"
#include "harness/session_test.h"
#include "document/faulty_file_system.h"
#include "screen/command_loop.h"
#include "screen/page_display.h"

namespace {

// The shared loop with S as its one command. The trap records the failure
// and either runs the failed step again or ends the run.
class SearchProgram : public StepProgram, public CommandTable {
 public:
  explicit SearchProgram(Session& s) : s_(s) {}

  NextStep step(const NextStep& current) override {
    switch (current.kind) {
      case StepKind::DrawPage:
        return drawPage(s_);
      case StepKind::DrawRows:
        return drawRows(s_);
      case StepKind::CommandLoopFirst:
        return commandLoopFirst(s_);
      case StepKind::CommandLoopSecond:
        return commandLoopSecond(s_, *this);
      case StepKind::Operation:
        return current.operation();
      default:
        return NextStep::end(0);
    }
  }
  NextStep trap(int code, const NextStep& failed) override {
    codes.push_back(code);
    topLineAtTrap = s_.document.topLine;
    if (onTrap) onTrap();
    return retry ? failed : NextStep::end(code);
  }
  std::optional<NextStep> command(KeyCode key) override {
    if (key == 'S' || key == 's') return findText(s_);
    return std::nullopt;
  }
  NextStep clickOnText(int) override { return NextStep::commandLoopSecond(); }

  std::vector<int> codes;
  int topLineAtTrap = -1;
  bool retry = true;
  std::function<void()> onTrap;

 private:
  Session& s_;
};

// A text of `count` numbered lines with some of them replaced.
std::string textWith(int count, const std::vector<std::pair<int, std::string>>& replaced) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    std::string line = "Line " + std::to_string(n);
    for (const auto& [at, other] : replaced)
      if (at == n) line = other;
    text += line + "\r\n";
  }
  return text;
}

const std::string NotFound = "String not found. Press space bar to continue.";

struct SearchTest : DeviceTest, ::testing::WithParamInterface<Variant> {
  SearchTest() : session(Devices{console, &console, &graphics, &interpreter, faulty}, GetParam()) {
    session.statusText = "legend";
    session.colours.scheme.colourMonitor = true;
  }
  bool reading() const { return GetParam() == Variant::Reading; }

  void load(const std::string& text, int lineCount) {
    dir.write("TEXT.TXT", text);
    Document& d = session.document;
    d.textName = "TEXT.TXT";
    d.lineCount = lineCount;
    d.topLine = 0;
    ASSERT_EQ(d.window.fillAtLoad(faulty, d.textName, lineCount), 0);
  }

  // Sets the page that run() draws first and scripts the cursor down to a
  // row of it.
  void from(int topLine, int cursorRow) {
    session.document.topLine = topLine;
    for (int r = 1; r < cursorRow; ++r) console.pressKey(Key::Down);
  }
  // Draws the page and runs the keys scripted until the script ends.
  void run() { runUntilScriptEnds(program, NextStep::drawPage()); }
  // S, the line typed and Enter, the space bar for a miss.
  void typeSearch(const std::string& typed) {
    console.pressKey('S');
    console.typeLine(typed);
    console.pressKey(Key::Space);
  }
  // A whole search from a page, or from where the last one left the page.
  void search(const std::string& typed, int topLine, int cursorRow) {
    from(topLine, cursorRow);
    typeSearch(typed);
    run();
  }
  void search(const std::string& typed) {
    typeSearch(typed);
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
  }
  // The status row without the blanks that centre it.
  std::string status() const {
    std::string r = row(25);
    return r.substr(std::min(r.find_first_not_of(' '), r.size()));
  }
  int top() const { return session.document.topLine; }

  FaultyFileSystem faulty{files};
  Session session;
  SearchProgram program{session};
};

TEST_P(SearchTest, TheCursorOnTheLastLineSearchesNothing) {
  load(numberedLines(30), 30);
  from(10, 20);
  console.pressKey('S');
  console.typeLine("line");
  run();
  EXPECT_EQ(status(), NotFound);
  EXPECT_EQ(columnOf(25, NotFound), session.prompts.statusColumn(static_cast<int>(NotFound.size())));

  search("", 10, 20);
  EXPECT_EQ(top(), 10);
  EXPECT_EQ(row(1), "Line 11");
  EXPECT_EQ(row(20), "Line 30");
  EXPECT_EQ(status(), "legend") << "the page is drawn again";
  EXPECT_EQ(session.cursorRow, 1);
}

TEST_P(SearchTest, TheFirstPromptHasNoDefaultAndTheNextOffersItInUpperCase) {
  load(textWith(10, {{5, "a word"}}), 10);
  from(0, 1);
  console.pressKey('S');
  run();
  EXPECT_EQ(row(25), "Word or phrase to search for?");
  EXPECT_COLOURS(25, 1, 30, 13, 0);
  EXPECT_EQ(console.currentRow(), 25);
  EXPECT_EQ(console.currentColumn(), 31);
  EXPECT_TRUE(console.cursorVisible());

  from(0, 1);
  console.pressKey('S');
  console.typeLine("word");
  console.pressKey('S');
  console.typeText("ab");
  run();
  EXPECT_EQ(session.searchText, "WORD");
  EXPECT_EQ(row(25), "Word or phrase to search for (default=WORD)? ab");
  EXPECT_COLOURS(25, 1, 38, 13, 0);
  EXPECT_COLOURS(25, 39, 42, 14, 0);
  EXPECT_COLOURS(25, 43, 45, 13, 0);
  EXPECT_COLOURS(25, 46, 47, 14, 0) << "the typed text is in the status colours";
  EXPECT_EQ(console.currentColumn(), 48);
}

TEST_P(SearchTest, APromptOnAMonochromeMonitorIsBrightWhite) {
  session.colours.scheme.colourMonitor = false;
  session.searchText = "X";
  load(numberedLines(3), 3);
  from(0, 1);
  console.pressKey('S');
  run();
  EXPECT_COLOURS(25, 1, 42, 15, 0);
}

TEST_P(SearchTest, EnterAloneWithoutADefaultAsksAgain) {
  load(numberedLines(30), 30);
  from(0, 1);
  console.pressKeys({'S', Key::Enter, Key::Enter});
  console.typeLine("LINE 7");
  run();
  EXPECT_EQ(top(), 6);
  EXPECT_EQ(row(1), "Line 7");
}

TEST_P(SearchTest, RepeatedSearchesStepFromMatchToMatchIgnoringCase) {
  load("a word\r\nplain\r\nA Word here\r\nWORD\r\nplain\r\nswords\r\nend\r\n", 7);
  search("word", 0, 1);
  EXPECT_EQ(top(), 2) << "the match on the cursor's own line is not found";
  EXPECT_EQ(row(1), "A Word here");
  struct Step {
    int topLine;
    const char* firstRow;
  };
  for (Step s : {Step{3, "WORD"}, Step{5, "swords"}, Step{5, "swords"}}) {
    search("");
    EXPECT_EQ(top(), s.topLine);
    EXPECT_EQ(row(1), s.firstRow);
    EXPECT_EQ(session.cursorRow, 1);
  }
  EXPECT_EQ(row(2), "end") << "the last search found nothing and left the page";
}

TEST_P(SearchTest, LettersAbove127MatchOnlyThemselves) {
  // 0x82 and 0x90 are the small and capital e acute of code page 437.
  load("top\r\nCAF\x90\r\ncaf\x82\r\n", 3);
  from(0, 1);
  console.pressKey('S');
  console.typeText("caf");
  console.pressKeys({0x82, Key::Enter});
  run();
  EXPECT_EQ(top(), 2);
  EXPECT_EQ(session.searchText, "CAF\x82");
}

TEST_P(SearchTest, APhraseSplitOverTwoLinesIsNotFound) {
  load("top\r\nthe quick\r\nbrown fox\r\n", 3);
  search("quick brown", 0, 1);
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(session.searchText, "QUICK BROWN");
  EXPECT_EQ(row(1), "top");
}

TEST_P(SearchTest, AMatchOnTheLastLineStandsAloneOnRowOne) {
  load(textWith(30, {{30, "the last"}}), 30);
  search("last", 0, 1);
  EXPECT_EQ(top(), 29);
  EXPECT_EQ(row(1), "the last");
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_P(SearchTest, AMatchFarBelowTheWindowIsReloadedAndShown) {
  load(textWith(2000, {{1900, "the marker"}}), 2000);
  search("MARKER", 0, 1);
  EXPECT_EQ(top(), 1899);
  EXPECT_EQ(row(1), "the marker");
  EXPECT_EQ(row(2), "Line 1901");
  const LineWindow& w = session.document.window;
  EXPECT_LE(w.firstLine(), 1900);
  EXPECT_GE(w.lastLine(), 1923);
  EXPECT_EQ(status(), "legend");
}

TEST_P(SearchTest, AFailedSearchOfALongTextBringsThePageBack) {
  load(numberedLines(2000), 2000);
  search("nowhere", 800, 3);
  EXPECT_EQ(top(), 800);
  EXPECT_EQ(row(1), "Line 801");
  EXPECT_EQ(row(24), "Line 824");
  EXPECT_LE(session.document.window.firstLine(), 801);
  EXPECT_GE(session.document.window.lastLine(), 824);
}

TEST_P(SearchTest, ATrailingBlankMatchesAtTheEndOfAFieldOnlyInTheReadingProgram) {
  load("top\r\nends in word\r\nword\r\n", 3);
  search("word ", 0, 1);
  EXPECT_EQ(session.searchText, "WORD ");
  EXPECT_EQ(top(), reading() ? 1 : 0);
}

TEST_P(SearchTest, ASearchLeavesThePointerAsShownAsBefore) {
  load(textWith(10, {{5, "here"}}), 10);
  session.mousePresent = session.mouse.mouseService(MouseDriver::Reset) != 0;
  ASSERT_TRUE(session.mousePresent);
  from(0, 1);
  console.pressKey(Key::Right);  // a pass through the loop's first entry shows it
  run();
  ASSERT_TRUE(console.pointerVisible());
  for (const char* typed : {"here", "nowhere"}) {
    search(typed);
    EXPECT_TRUE(console.pointerVisible()) << typed;
  }
  EXPECT_EQ(top(), 4);
}

TEST_P(SearchTest, ALongDefaultIsShownCutSoThatThePromptStaysOnItsRow) {
  load(textWith(10, {{4, "x" + std::string(45, 'k')}}), 10);
  search(std::string(45, 'k'), 0, 1);
  EXPECT_EQ(top(), 3);
  console.pressKey('S');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(row(25), "Word or phrase to search for (default=" + std::string(28, 'K') + ")?");
  EXPECT_EQ(console.currentColumn(), 70);
  EXPECT_EQ(row(7), "Line 10") << "nothing scrolled";
  console.pressKey(Key::Enter);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(session.searchText, std::string(45, 'K')) << "the whole default is kept";
}

TEST_P(SearchTest, AReloadFailingMidSearchIsRetriedWhereItStopped) {
  load(textWith(2000, {{1900, "the marker"}}), 2000);
  faulty.opens = 0;
  faulty.failingOpen = 2;  // the second reload: the window then holds 749 to 1498
  program.onTrap = [this] { EXPECT_EQ(status(), "Searching."); };
  search("marker", 10, 1);
  EXPECT_EQ(program.codes, std::vector<int>{ErrorCode::FileNotFound});
  EXPECT_EQ(program.topLineAtTrap, 10) << "the page before the search while the trap runs";
  EXPECT_EQ(faulty.opens, 3) << "the retry reloaded once, from line 1499 on";
  EXPECT_EQ(top(), 1899);
  EXPECT_EQ(row(1), "the marker");
}

TEST_P(SearchTest, AVanishedTextEndsTheSearchWithAFailure) {
  load(numberedLines(1000), 1000);
  ASSERT_EQ(std::remove("TEXT.TXT"), 0);
  program.retry = false;
  from(0, 1);
  console.pressKey('S');
  console.typeLine("nowhere");
  EXPECT_EQ(runToEnd(program, NextStep::drawPage()), ErrorCode::FileNotFound);
  EXPECT_EQ(top(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, SearchTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return info.param == Variant::Authoring ? "Authoring" : "Reading";
                         });

}  // namespace
