/*
 * Runs the text search through the command loop on a headless console, once for each program
 * variant. Keys are scripted first and the loop then runs until the script is used up, so a test
 * can stop in the middle of a prompt or a message and look at the screen. The session, with its
 * document, search text and cursor, carries over from one run to the next within a test. The tests
 * cover the prompt, matching, reloads of long texts, repeated searches and the marking of a match.
 */
#include "links/search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "document/error_code.h"
#include "harness/faulty_file_system.h"
#include "harness/loop_program.h"
#include "harness/session_test.h"

namespace {

// A text of `count` numbered lines with some of them replaced.
std::string textWith(int count, const std::vector<std::pair<int, std::string>>& replaced) {
  // Line numbers start at 1, and lines that are not replaced read "Line n". Each line ends with CR
  // LF.
  std::string text;
  for (int n = 1; n <= count; ++n) {
    std::string line = "Line " + std::to_string(n);
    for (const auto& [at, other] : replaced)
      if (at == n) line = other;
    text += line + "\r\n";
  }
  return text;
}

// Shown centred on row 25 until the space bar is typed.
const std::string NotFound = "String not found. Press space bar to continue.";

// Each test runs as both variants, and reading() tells them apart where they differ. The console,
// files and folder come from DeviceTest.
struct SearchTest : DeviceTest, ::testing::WithParamInterface<Variant> {
  SearchTest() : session(Devices{console, &console, &graphics, &interpreter, faulty}, GetParam()) {
    // A known text for the status line: finding it on row 25 shows that a prompt or message is
    // gone again.
    session.statusText = "legend";
    session.colours.scheme.colourMonitor = true;
    // S is the one command; a failure is retried unless a test says not.
    program.onCommand = [this](KeyCode key) -> std::optional<NextStep> {
      // Other keys return nothing and so are no command here.
      if (key == 'S' || key == 's') return findText(session);
      if (key == 'N' || key == 'n') return findNext(session);
      return std::nullopt;
    };
    program.retry = true;
  }
  bool reading() const { return GetParam() == Variant::Reading; }

  // Loads the text through the faulty layer.
  void load(const std::string& text, int lineCount) { loadDocument(dir, session, text, lineCount); }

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
    // After a hit nobody waits for the space bar; it then reaches the command loop, where it is no
    // command but does take the mark away.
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
    // Starting at the loop's second entry keeps the page and cursor as the last run left them,
    // instead of drawing the page first.
    typeSearch(typed);
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
  }
  // S and the text typed from the first page, with no space bar for a miss:
  // a key after the search would take its mark away.
  void find(const std::string& typed) {
    console.pressKey('S');
    console.typeLine(typed);
    run();
  }
  int top() const { return session.document.topLine; }

  // Members are built in this order, and each is passed to the next: the session needs the faulty
  // layer, and the program needs the session.
  FaultyFileSystem faulty{files};
  Session session;
  LoopProgram program{session};
};

TEST_P(SearchTest, TheCursorOnTheLastLineSearchesNothing) {
  load(numberedLines(30), 30);
  from(10, 20);
  console.pressKey('S');
  console.typeLine("line");
  run();
  EXPECT_EQ(centred(25), NotFound);
  EXPECT_EQ(columnOf(25, NotFound), session.prompts.statusColumn(static_cast<int>(NotFound.size())));

  // Enter alone takes "LINE" as the default and misses again; the space bar then ends the wait.
  // The cursor goes to row 1, not back to row 20.
  search("", 10, 20);
  EXPECT_EQ(top(), 10);
  EXPECT_EQ(row(1), "Line 11");
  EXPECT_EQ(row(20), "Line 30");
  EXPECT_EQ(centred(25), "legend") << "the page is drawn again";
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
  // The question is 29 characters long and a blank follows it, so typing starts in column 31.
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
  // The question and "(default=" fill columns 1 to 38, WORD 39 to 42, ")? " 43 to 45, and the
  // typed text starts at 46.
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
  // With the one-letter default the prompt is 42 columns long, and here question and default share
  // one colour.
  EXPECT_COLOURS(25, 1, 42, 15, 0);
}

TEST_P(SearchTest, EnterAloneWithoutADefaultAsksAgain) {
  load(numberedLines(30), 30);
  from(0, 1);
  // With nothing to fall back on, an empty line must neither search nor leave the prompt; the
  // third line typed is the one searched for.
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

TEST_P(SearchTest, PastedTextFillsThePromptAndNothingElse) {
  load("top\r\nplain\r\na needle here\r\nend\r\n", 4);
  from(0, 1);
  console.paste("s");  // on the page: no search starts
  console.pressKey('S');
  console.paste("nee\r\ndle");  // its line end does not end the prompt
  // Typing and Backspace go on working behind the pasted text: "needle!" loses its last character
  // again.
  console.typeText("!");
  console.pressKey(Key::Backspace);
  console.pressKey(Key::Enter);
  run();
  EXPECT_EQ(session.searchText, "NEEDLE");
  EXPECT_EQ(top(), 2);
  EXPECT_EQ(row(1), "a needle here");

  // A miss: the pasted space does not end the wait, the typed one does.
  console.pressKey('S');
  console.typeLine("nothing");
  console.paste(" q");
  run();
  EXPECT_EQ(centred(25), NotFound) << "still waiting for a typed space";
  // The pasted characters were taken from the script, so they were ignored and not merely left
  // unread.
  EXPECT_TRUE(console.scriptEmpty());
}

TEST_P(SearchTest, APhraseSplitOverTwoLinesIsNotFound) {
  load("top\r\nthe quick\r\nbrown fox\r\n", 3);
  // The words are next to each other only across the line break, and each line is searched by
  // itself.
  search("quick brown", 0, 1);
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(session.searchText, "QUICK BROWN");
  EXPECT_EQ(row(1), "top");
}

TEST_P(SearchTest, AMatchOnTheLastLineStandsAloneOnRowOne) {
  load(textWith(30, {{30, "the last"}}), 30);
  search("last", 0, 1);
  // The page starts at the match even though 23 rows stay empty below it; it is not pulled up to
  // fill the screen.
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
  EXPECT_EQ(centred(25), "legend");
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
  // The reset service returns a value other than 0 when a mouse is there; without one no pointer
  // would be shown.
  session.mousePresent = session.mouse.mouseService(MouseDriver::Reset) != 0;
  ASSERT_TRUE(session.mousePresent);
  from(0, 1);
  console.pressKey(Key::Right);  // a pass through the loop's first entry shows it
  run();
  ASSERT_TRUE(console.pointerVisible());
  // A hit and a miss leave the search by different ways, and the pointer has to come back after
  // both.
  for (const char* typed : {"here", "nowhere"}) {
    search(typed);
    EXPECT_TRUE(console.pointerVisible()) << typed;
  }
  EXPECT_EQ(top(), 4);
}

TEST_P(SearchTest, EscAtThePromptLeavesThePageAsItWas) {
  load(textWith(40, {{30, "a word"}}), 40);
  session.mousePresent = session.mouse.mouseService(MouseDriver::Reset) != 0;
  session.searchText = "WORD";
  from(2, 5);
  // Two steps right put the cursor in column 3, a place that differs from the start, so that its
  // return can be seen.
  console.pressKeys({Key::Right, Key::Right});
  run();
  // The rows are copied now because the prompt and whatever follows it write to the same screen.
  const std::vector<std::string> before = [this] {
    std::vector<std::string> rows;
    for (int r = 1; r <= 24; ++r) rows.push_back(row(r));
    return rows;
  }();
  console.pressKey('S');
  console.typeText("wo");
  console.pressKey(Key::Esc);
  // Going on without drawing the page first: what stands there afterwards is what Esc left.
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 2);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), before[static_cast<std::size_t>(r - 1)]) << "row " << r;
  EXPECT_EQ(centred(25), "legend");
  EXPECT_EQ(session.cursorRow, 5);
  EXPECT_EQ(session.cursorColumn, 3);
  EXPECT_EQ(console.currentRow(), 5) << "the cursor back where it was";
  EXPECT_EQ(console.currentColumn(), 3);
  EXPECT_EQ(session.searchText, "WORD") << "the default is kept";
  EXPECT_TRUE(console.pointerVisible());
}

TEST_P(SearchTest, TheDefaultIsShownWholeWhileAColumnStaysFreeAndCutBeyond) {
  // Line 2 holds 38 k's only, line 4 holds 45: Enter with a default finds
  // the first line that holds the whole default.
  load(textWith(10, {{2, "x" + std::string(38, 'k') + "y"}, {4, "x" + std::string(45, 'k')}}), 10);
  // The length of the default, how much of it the prompt shows, and the topLine of the match.
  struct Case {
    int length, shown, found;
  };
  // The prompt takes 41 columns besides the default, so with 38 characters the cursor stands in
  // column 80. A 39th would leave no column for typing, so it is not shown.
  for (const Case c : {Case{28, 28, 1}, Case{29, 29, 1}, Case{37, 37, 1}, Case{38, 38, 1}, Case{39, 38, 3},
                       Case{45, 38, 3}}) {
    session.searchText = std::string(c.length, 'K');
    from(0, 1);
    console.pressKey('S');
    run();
    EXPECT_EQ(row(25), "Word or phrase to search for (default=" + std::string(c.shown, 'K') + ")?") << c.length;
    EXPECT_EQ(console.currentColumn(), 42 + c.shown) << c.length;
    from(0, 1);
    console.pressKeys({'S', Key::Enter});
    run();
    EXPECT_EQ(session.searchText, std::string(c.length, 'K')) << "the whole default is kept";
    EXPECT_EQ(top(), c.found) << c.length;
  }
}

TEST_P(SearchTest, TheLastFreeColumnTakesOneTypedCharacterAndNothingScrolls) {
  load(textWith(10, {{6, "ends in z"}}), 10);
  session.searchText = std::string(38, 'Q');
  from(0, 1);
  console.pressKey('S');
  console.typeText("zyx");
  run();
  // From index 76 on are columns 77 to 80. Of the three letters just the first fits, in the last
  // column.
  EXPECT_EQ(row(25).substr(76), ")? z");
  EXPECT_EQ(console.currentRow(), 25);
  EXPECT_EQ(row(1), "Line 1") << "nothing scrolled";
  from(0, 1);
  console.pressKey('S');
  console.pressKeys({'y', Key::Backspace, 'z', 'w', Key::Enter});
  run();
  EXPECT_EQ(session.searchText, "Z");
  EXPECT_EQ(top(), 5);
}

TEST_P(SearchTest, AReloadFailingMidSearchIsRetriedWhereItStoppedOrReadAsBlankLines) {
  load(textWith(2000, {{1900, "the marker"}}), 2000);
  // Loading the text may have opened the file too, so the count starts afresh here.
  faulty.opens = 0;
  faulty.opening = {ErrorCode::FileNotFound, 1, 1};  // the second reload: the window then holds 749 to 1498
  int topLineAtTrap = -1;
  // Runs while the error is being handled, when the page must already be back at its old place
  // although the status line still says that a search is on.
  program.onTrap = [&] {
    EXPECT_EQ(centred(25), "Searching.");
    topLineAtTrap = top();
  };
  search("marker", 10, 1);
  if (reading()) {
    // No error trap: the lines of the reload that failed are blank, so the
    // marker among them is not found and the page comes back.
    EXPECT_TRUE(program.codes.empty());
    EXPECT_EQ(faulty.opens, 3) << "the page before the search read back";
    EXPECT_EQ(top(), 10);
    EXPECT_EQ(row(1), "Line 11");
    return;
  }
  EXPECT_EQ(program.codes, std::vector<int>{ErrorCode::FileNotFound});
  EXPECT_EQ(topLineAtTrap, 10) << "the page before the search while the trap runs";
  // One good reload, the one that failed and its retry. The retry takes up the same lines again
  // instead of starting the search over.
  EXPECT_EQ(faulty.opens, 3) << "the retry reloaded once, from line 1499 on";
  EXPECT_EQ(top(), 1899);
  EXPECT_EQ(row(1), "the marker");
}

TEST_P(SearchTest, AVanishedTextFailsTheAuthoringSearchAndReadsBlankToTheReader) {
  load(numberedLines(1000), 1000);
  // The text is longer than the 750 lines a window holds, so the search has to open the file again
  // and fails there.
  ASSERT_EQ(std::remove("TEXT.TXT"), 0);
  program.retry = false;
  from(0, 1);
  console.pressKey('S');
  console.typeLine("nowhere");
  if (!reading()) {
    // Without a retry the error ends the program and comes out as its code; the page has still
    // been put back first.
    EXPECT_EQ(runToEnd(program, NextStep::drawPage()), ErrorCode::FileNotFound);
    EXPECT_EQ(top(), 0);
    return;
  }
  run();
  EXPECT_EQ(centred(25), NotFound) << "the search went on to the end of the text";
  EXPECT_TRUE(program.codes.empty());
  // This time the space bar ends the wait, and restoring the page means reading the missing file
  // once more.
  search("nowhere", 0, 1);
  EXPECT_TRUE(program.codes.empty());
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(row(1), "") << "the page as it was, read again from a text that is gone";
  EXPECT_EQ(centred(25), "legend") << "back at the command loop";
}

// The names given here replace the plain index in the test names. The tests of this suite further
// down are run in both variants as well.
INSTANTIATE_TEST_SUITE_P(BothPrograms, SearchTest,
                         ::testing::Values(Variant::Authoring, Variant::Reading),
                         [](const auto& info) {
                           return info.param == Variant::Authoring ? "Authoring" : "Reading";
                         });

}  // namespace

namespace {

TEST_P(SearchTest, TypedTextIsTakenInAUtf8TextsOwnEncoding) {
  load(textWith(30, {{10, "a na\xC3\xAFve idea"}, {20, "\xD0\xBF\xD0\xBE-\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"}}), 30);
  ASSERT_EQ(session.document.window.encoding(), TextEncoding::Utf8);
  from(0, 1);
  console.pressKey('S');
  // The accented letter is typed small, as in the text, since it would not match its capital.
  console.typeUtf8("NA\xC3\xAFVE");  // upper-casing is a to z only
  console.pressKey(Key::Enter);
  run();
  EXPECT_EQ(session.document.topLine, 9);
  console.pressKey('S');
  console.typeUtf8("\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9");  // русский
  console.pressKey(Key::Enter);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(session.document.topLine, 19);
  EXPECT_EQ(console.rowUtf8(1), "\xD0\xBF\xD0\xBE-\xD1\x80\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9");
}

TEST_P(SearchTest, ATypedCharacterThatCodePage437LacksMatchesNothingInItsTexts) {
  load(textWith(5, {{3, "caf\x82 x"}}), 5);
  from(0, 1);
  console.pressKey('S');
  console.typeUtf8("caf\xC3\xA9");  // é is 0x82 in code page 437
  console.pressKey(Key::Enter);
  run();
  EXPECT_EQ(session.document.topLine, 2);
  console.pressKey('S');
  console.typeUtf8("caf\xE6\x97\xA5");  // code page 437 has no such character
  console.pressKeys({Key::Enter, Key::Space});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(session.document.topLine, 2) << "not found: the page stays";
}

}  // namespace

namespace {

// The reversed normal colours (15 on 0): 0 on 15, which the reading program
// shows on its background of light grey.
int reversedBackground(bool reading) { return reading ? 7 : 15; }

TEST_P(SearchTest, NRepeatsTheLastSearchWithoutThePrompt) {
  load("a word\r\nplain\r\nA Word here\r\nWORD\r\nplain\r\nswords\r\nend\r\n", 7);
  search("word", 0, 1);
  ASSERT_EQ(top(), 2);
  // Both the capital and the small letter are tried, one for each of the remaining matches.
  for (int expected : {3, 5}) {
    console.pressKey(expected == 3 ? 'N' : 'n');
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
    EXPECT_EQ(top(), expected);
    EXPECT_EQ(centred(25), "legend") << "no prompt";
    EXPECT_EQ(session.cursorRow, 1);
    EXPECT_EQ(session.cursorColumn, 1);
  }
  console.pressKey('N');
  // The wait for the space bar finds no key left and the console throws, which lets the test read
  // the message before it is taken away.
  EXPECT_THROW(runSteps(program, NextStep::commandLoopSecond()), HeadlessConsole::ScriptExhausted);
  EXPECT_EQ(centred(25), NotFound);
  console.pressKey(Key::Space);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 5) << "the page as it was";
  EXPECT_EQ(row(1), "swords");
  EXPECT_EQ(session.searchText, "WORD");
}

TEST_P(SearchTest, NGoesOnFromTheCursorsLine) {
  load(textWith(40, {{3, "mark"}, {12, "mark"}, {30, "mark"}}), 40);
  search("mark", 0, 1);
  ASSERT_EQ(top(), 2);
  for (int r = 1; r < 15; ++r) console.pressKey(Key::Down);
  console.pressKey('N');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 29) << "line 12 lies above the cursor's line 17";
}

TEST_P(SearchTest, NBeforeAnySearchOpensThePrompt) {
  load(numberedLines(30), 30);
  console.pressKey('N');
  run();
  EXPECT_EQ(row(25), "Word or phrase to search for?");
  EXPECT_EQ(console.currentColumn(), 31);
  // The first run ended inside the prompt with nothing entered, so there is still no search text
  // and N has to ask again.
  console.pressKey('n');
  console.typeLine("line 7");
  run();
  EXPECT_EQ(top(), 6);
  EXPECT_EQ(session.searchText, "LINE 7");
}

TEST_P(SearchTest, TheMatchIsReversedUntilTheNextKey) {
  load(textWith(10, {{4, "A Word here, a word there"}}), 10);
  find("word");
  ASSERT_EQ(top(), 3);
  EXPECT_COLOURS(1, 1, 2, 15, 0);
  // "Word" stands in columns 3 to 6; the same word further along the line keeps the normal
  // colours.
  EXPECT_COLOURS(1, 3, 6, 0, reversedBackground(reading())) << "the first occurrence only";
  EXPECT_COLOURS(1, 7, 80, 15, 0);
  EXPECT_EQ(console.currentRow(), 1);
  EXPECT_EQ(console.currentColumn(), 1) << "the cursor back on its cell";
  EXPECT_EQ(centred(25), "legend");
  // The key is not used up by removing the mark: it also moves the cursor to column 2.
  console.pressKey(Key::Right);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(row(1), "A Word here, a word there");
  EXPECT_COLOURS(1, 1, 80, 15, 0);
  EXPECT_EQ(session.cursorColumn, 2);
  EXPECT_EQ(console.currentColumn(), 2);
  EXPECT_EQ(console.currentRow(), 1);
}

TEST_P(SearchTest, AKeyThatDoesNothingStillTakesTheMarkAway) {
  load(textWith(10, {{4, "the word"}}), 10);
  find("word");
  EXPECT_COLOURS(1, 5, 8, 0, reversedBackground(reading()));
  // x is no command here, so nothing but the removal of the mark can change the row.
  console.pressKey('x');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_COLOURS(1, 1, 80, 15, 0);
  EXPECT_EQ(console.currentColumn(), 1);
}

TEST_P(SearchTest, AMatchInALinkWordReversesTheLinkColours) {
  load(textWith(10, {{4, "see GOLDEN.PCX now"}}), 10);
  setLink(session.document, 1, {4, 5, 14, 0});
  session.document.linkCount = 1;
  // The match starts inside the link, at column 8, and ends two columns after it, so it crosses
  // from one pair of colours to another. Each cell must be reversed from its own.
  find("den.pcx n");
  ASSERT_EQ(top(), 3);
  EXPECT_COLOURS(1, 5, 7, 0, 7);
  EXPECT_COLOURS(1, 8, 14, 7, 0) << "link colours 0 on 7, reversed";
  EXPECT_COLOURS(1, 15, 16, 0, reversedBackground(reading()));
  EXPECT_COLOURS(1, 17, 80, 15, 0);
  console.pressKey(Key::Left);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  // The link gets its own colours back, not the normal ones.
  EXPECT_COLOURS(1, 5, 14, 0, 7);
  EXPECT_COLOURS(1, 15, 80, 15, 0);
}

TEST_P(SearchTest, AClickTakesTheMarkAwayAndActs) {
  load(textWith(10, {{4, "the word"}}), 10);
  session.mousePresent = session.mouse.mouseService(MouseDriver::Reset) != 0;
  find("word");
  EXPECT_COLOURS(1, 5, 8, 0, reversedBackground(reading()));
  // A click at column 10, row 3. Besides clearing the mark it is passed on once and moves the
  // cursor there.
  console.click(10, 3, 1);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_COLOURS(1, 1, 80, 15, 0);
  ASSERT_EQ(program.clicks.size(), 1u);
  EXPECT_EQ(session.cursorRow, 3);
  EXPECT_EQ(session.cursorColumn, 10);
}

TEST_P(SearchTest, NMarksItsMatchAndTheFormerMarkIsGone) {
  load(textWith(10, {{2, "one word"}, {5, "words, more words"}}), 10);
  find("word");
  EXPECT_COLOURS(1, 5, 8, 0, reversedBackground(reading()));
  console.pressKey('N');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  ASSERT_EQ(top(), 4);
  // Both matches are shown on row 1, so columns 5 to 8 of the former mark would still be reversed
  // if it had not been cleared.
  EXPECT_COLOURS(1, 1, 4, 0, reversedBackground(reading()));
  EXPECT_COLOURS(1, 5, 80, 15, 0);
}

TEST_P(SearchTest, AMatchReachingPastColumnEightyIsMarkedUpToIt) {
  // The reader holds 79 characters of a line: for it the match is cut off.
  load(textWith(10, {{4, std::string(77, '.') + "wxyz"}}), 10);
  find(reading() ? "xw" : "wxyz");
  if (reading()) {
    EXPECT_EQ(top(), 0) << "not found";
    return;
  }
  ASSERT_EQ(top(), 3);
  // After 77 dots the w stands in column 78 and the z would stand in 81. The match counts whole,
  // but the mark ends at the edge of the screen.
  EXPECT_COLOURS(1, 77, 77, 15, 0);
  EXPECT_COLOURS(1, 78, 80, 0, 15);
}

TEST_P(SearchTest, AMatchInAUtf8LineIsMarkedByItsCells) {
  load(textWith(10, {{4, "caf\xC3\xA9 \xE6\x97\xA5 word"}}), 10);
  ASSERT_EQ(session.document.window.encoding(), TextEncoding::Utf8);
  find("word");
  ASSERT_EQ(top(), 3);
  // c a f é blank, a wide character in columns 6 and 7, a blank: the word
  // stands in columns 9 to 12.
  EXPECT_COLOURS(1, 1, 8, 15, 0);
  // Counted in bytes the word would start at 11, because the accented letter takes two bytes and
  // the wide character three.
  EXPECT_COLOURS(1, 9, 12, 0, reversedBackground(reading()));
  EXPECT_COLOURS(1, 13, 80, 15, 0);
  from(0, 1);
  console.pressKey('S');
  console.typeUtf8("\xE6\x97\xA5");
  console.pressKey(Key::Enter);
  run();
  ASSERT_EQ(top(), 3);
  EXPECT_COLOURS(1, 5, 5, 15, 0);
  EXPECT_COLOURS(1, 6, 7, 0, reversedBackground(reading())) << "both cells of the wide character";
  EXPECT_COLOURS(1, 8, 80, 15, 0);
}

}  // namespace
