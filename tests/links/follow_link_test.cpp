/*
 * Drives link following against a scripted console, headless graphics and a recording interpreter.
 * Each test loads text with a table of links, places the cursor or queues keys and clicks, then
 * either calls followLink, goBack and goForward directly or lets the loop program run until its
 * script ends. The checks read the page's top line, the screen rows, the back and forward records
 * and the commands that would have been run. State lives in the session, so a test can run the
 * loop several times and continue where it stopped. Reading-variant tests reuse the same wiring.
 */
#include "links/follow_link.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "document/letter_case.h"
#include "document/link_index.h"
#include "harness/environment_as.h"
#include "harness/image_writer.h"
#include "harness/loop_program.h"
#include "harness/pcx_writer.h"
#include "harness/session_test.h"
#include "screen/page_display.h"

namespace {

// The session comes from the base and is complete before the loop program is built on it; the
// constructor body then only attaches the handlers, which capture this fixture and so must not
// outlive it.
struct FollowLinkTest : SessionTest {
  // J, B and the clicks wired to link following, as a program's command
  // table does it.
  explicit FollowLinkTest(Variant variant = Variant::Authoring) : SessionTest(variant) {
    // Tests look for this text on row 25 to tell that no message stands there, or that one was
    // taken away again.
    session.statusText = "legend";
    // The second argument of followLink is true for a key and false for a click. It decides
    // whether a miss shows a message. An empty result means the key is no link command, as with
    // the arrows and PgDn that some scripts contain.
    program.onCommand = [this](KeyCode key) -> std::optional<NextStep> {
      if (key == 'J' || key == 'j') return followLink(session, true, 0);
      if (key == 'B' || key == 'b') return goBack(session);
      if (key == 'F' || key == 'f') return goForward(session);
      return std::nullopt;
    };
    // Button value 1 follows a link; other values, such as the 2 of a right click, go back.
    program.onClick = [this](int buttons) {
      return buttons == 1 ? followLink(session, false, 0) : goBack(session);
    };
  }

  // Puts the cursor on a cell of the page.
  void cursorAt(int row, int column) {
    // Rows and columns count from 1 on the screen, so the text line meant is topLine + row.
    session.cursorRow = row;
    session.cursorColumn = column;
  }
  // Runs the steps from a first page drawn until the script runs out.
  void run() { runUntilScriptEnds(program, NextStep::drawPage()); }
  // Runs a step that may be a picture's operation until it names a page
  // step or a loop entry.
  NextStep settle(NextStep next) {
    while (next.kind == StepKind::Operation) next = next.operation();
    return next;
  }
  int top() const { return session.document.topLine; }

  // COMSPEC is taken away for the fixture's tests, so the commands they expect do not depend on
  // the machine's environment. Tests that need it set it themselves.
  EnvironmentAs noComspec{"COMSPEC", nullptr};
  LoopProgram program{session};
};

// Checks the lookup itself: spans include both end columns, scrolling is taken into account, and 0
// stands for no link.
TEST_F(FollowLinkTest, TheFirstEntryWhoseSpanHoldsTheCursorIsTheOne) {
  // An entry is line, first column, last column, destination. Entry 2 lies wholly inside entry 1,
  // and column 11 is a gap between entries 1 and 4.
  load(numberedLines(30), 30, {{3, 1, 10, 5}, {3, 4, 6, 9}, {4, 2, 2, 0}, {3, 12, 14, 0}});
  struct Case {
    int topLine, row, column, entry;
  };
  for (Case c : {Case{0, 3, 5, 1}, Case{0, 3, 1, 1}, Case{0, 3, 10, 1}, Case{0, 3, 11, 0},
                 Case{0, 3, 12, 4}, Case{0, 4, 2, 3}, Case{0, 4, 1, 0}, Case{0, 4, 3, 0},
                 Case{1, 2, 5, 1}, Case{1, 3, 5, 0}}) {
    session.document.topLine = c.topLine;
    cursorAt(c.row, c.column);
    EXPECT_EQ(linkUnderCursor(session, session.document.linkCount), c.entry)
        << "topLine " << c.topLine << " row " << c.row << " column " << c.column;
  }
  // This cell holds entry 1, so a result of 0 can come only from the count passed in.
  cursorAt(3, 5);
  EXPECT_EQ(linkUnderCursor(session, 0), 0) << "only the entries asked for are looked at";
}

// Column 5 lies in both spans. The destinations differ, 19 and 9, so the top line shows which
// entry was taken.
TEST_F(FollowLinkTest, OverlappingLinksFollowTheLowerEntry) {
  load(numberedLines(30), 30, {{2, 4, 6, 19}, {2, 1, 10, 9}});
  cursorAt(2, 5);
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  EXPECT_EQ(top(), 19);
}

// Covers how a link's columns become its word and how the word and destination choose the kind.
// The word comes back in upper case, whatever the text has.
TEST_F(FollowLinkTest, LinkWordTextAndKind) {
  struct Case {
    std::string line;
    int first, last, destination;  // the link is on line 1
    std::string text;
    LinkKind kind;
  };
  // A picture extension counts only at the end of the word and then wins at every destination,
  // even over .COM in RUN.COM.PNG. A program extension may stand inside the word, as in
  // RUN.COMMAND, but counts only when the link leads to its own line. The last rows clip the span
  // to the text: -4 to 1 on "ab" leaves "A", and a span past the end or with its ends reversed
  // leaves nothing.
  const Case cases[] = {
      {"see view.pcx here", 5, 12, 40, "VIEW.PCX", LinkKind::Picture},
      {"see view.pcx here", 5, 12, 0, "VIEW.PCX", LinkKind::Picture},
      {"VIEW.PCX.OLD", 1, 12, 7, "VIEW.PCX.OLD", LinkKind::Line},
      {"VIEW.PCX.OLD", 1, 12, 0, "VIEW.PCX.OLD", LinkKind::Line},
      {"see view.png here", 5, 12, 40, "VIEW.PNG", LinkKind::Picture},
      {"a photo.jpg", 3, 11, 0, "PHOTO.JPG", LinkKind::Picture},
      {"a photo.Jpeg", 3, 12, 9, "PHOTO.JPEG", LinkKind::Picture},
      {"RUN.COM.PNG", 1, 11, 0, "RUN.COM.PNG", LinkKind::Picture},  // before the program test
      {"VIEW.PNG.OLD", 1, 12, 7, "VIEW.PNG.OLD", LinkKind::Line},
      {"VIEW.JPG.OLD", 1, 12, 0, "VIEW.JPG.OLD", LinkKind::Line},
      {"VIEW.JPE", 1, 8, 0, "VIEW.JPE", LinkKind::Line},
      {"play GAME.EXE now", 6, 13, 50, "GAME.EXE", LinkKind::Line},
      {"play GAME.EXE now", 6, 13, 0, "GAME.EXE", LinkKind::Program},
      {"RUN.COMMAND", 1, 11, 0, "RUN.COMMAND", LinkKind::Program},
      {"x copy a.bat b", 3, 14, 0, "COPY A.BAT B", LinkKind::Program},
      {"plain words", 1, 5, 0, "PLAIN", LinkKind::Line},
      {"a  my  pic.pcx  b", 2, 16, 3, "MY  PIC.PCX", LinkKind::Picture},
      {"ab", 1, 10, 3, "AB", LinkKind::Line},
      {"ab", -4, 1, 3, "A", LinkKind::Line},
      {"ab", 5, 9, 3, "", LinkKind::Line},
      {"ab", 2, 1, 3, "", LinkKind::Line},
  };
  for (const Case& c : cases) {
    load(c.line + "\r\n", 1, {{1, c.first, c.last, c.destination}});
    const std::string text = linkWordText(session.document, 1);
    EXPECT_EQ(text, c.text) << c.line << " " << c.first << ".." << c.last;
    EXPECT_EQ(linkKind(session.document, 1, text), c.kind) << c.line << " to " << c.destination;
  }
}

TEST_F(FollowLinkTest, AWordOnALineOutsideTheWindowHasNoText) {
  load(numberedLines(3), 3, {{900, 1, 5, 0}, {-3, 1, 5, 0}});
  EXPECT_EQ(linkWordText(session.document, 1), "");
  EXPECT_EQ(linkWordText(session.document, 2), "");
}

// The one page drawn is the loop's first. With no links at all J is silent, unlike J beside an
// existing link, which shows a message.
TEST_F(FollowLinkTest, JWithoutLinksDoesNothing) {
  load(numberedLines(5), 5);
  console.pressKeys({'J', 'j'});
  run();
  EXPECT_EQ(program.pagesDrawn, 1);
  EXPECT_EQ(centred(25), "legend");
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_F(FollowLinkTest, JBesideALinkWordShowsTheMessageAndKeepsThePage) {
  load(numberedLines(5), 5, {{2, 1, 4, 3}});
  cursorAt(3, 7);
  // No key is queued, so the wait for the space bar runs out of script and throws. That leaves the
  // message on the screen to be read, a method other tests here use too.
  EXPECT_THROW(followLink(session, true, 0), HeadlessConsole::ScriptExhausted);
  EXPECT_EQ(centred(25), "The cursor is not on a link word. Press space bar to continue.");
  console.pressKey(' ');
  // With the space bar queued the same call finishes. It goes back to the command loop without a
  // redraw, so the legend must be restored and cursor and page left alone.
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::CommandLoopFirst);
  EXPECT_EQ(centred(25), "legend");
  EXPECT_EQ(session.cursorRow, 3);
  EXPECT_EQ(session.cursorColumn, 7);
  EXPECT_EQ(top(), 0);
}

// The same miss as with J, but a click passes false to followLink, so no message appears and the
// script needs no space bar.
TEST_F(FollowLinkTest, ALeftClickBesideALinkWordOnlyMovesTheCursor) {
  load(numberedLines(5), 5, {{2, 1, 4, 3}});
  session.mousePresent = true;
  console.click(9, 4, 1);
  run();
  EXPECT_EQ(session.cursorRow, 4);
  EXPECT_EQ(session.cursorColumn, 9);
  EXPECT_EQ(program.pagesDrawn, 1);
  EXPECT_EQ(centred(25), "legend");
  EXPECT_EQ(top(), 0);
}

TEST_F(FollowLinkTest, ALeftClickOnALinkWordFollowsIt) {
  load(numberedLines(40), 40, {{4, 1, 6, 30}});
  session.mousePresent = true;
  console.click(3, 4, 1);
  run();
  EXPECT_EQ(top(), 30);
  EXPECT_EQ(row(1), "Line 31");
}

TEST_F(FollowLinkTest, GameExeToAnotherLineIsALineLink) {
  load("GAME.EXE\r\n" + numberedLines(60), 61, {{1, 1, 8, 50}});
  console.pressKey('J');
  run();
  EXPECT_TRUE(interpreter.commands.empty());
  EXPECT_EQ(top(), 50);
  EXPECT_EQ(row(1), "Line 50");
  EXPECT_EQ(session.backStack.depth(), 1);
}

TEST_F(FollowLinkTest, AWordWithoutAProgramExtensionToItsOwnLineIsALineLink) {
  load(numberedLines(40), 40, {{5, 1, 6, 4}});
  cursorAt(5, 2);
  console.pressKey('J');
  // Starting at the command loop lets J act on the cell just set, with no page drawn before it.
  runUntilScriptEnds(program, NextStep::commandLoopFirst());
  EXPECT_EQ(top(), 4);
  EXPECT_EQ(row(1), "Line 5");
  EXPECT_EQ(session.backStack.depth(), 1);
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorColumn, 1);
}

// Position 99 is the last of 100 lines. The page is not pulled up to fill the screen, so rows 2 to
// 24 must come out blank.
TEST_F(FollowLinkTest, ALineLinkToTheLastLineShowsItAloneOnRowOne) {
  load(numberedLines(100), 100, {{1, 1, 4, 99}});
  console.pressKey('J');
  run();
  EXPECT_EQ(row(1), "Line 100");
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
  EXPECT_EQ(centred(25), "legend");
}

// Destinations are clamped to the text: with 100 lines the top may be 0 to 99, so -5 becomes 0
// while 100 and 32000 become 99.
TEST_F(FollowLinkTest, DestinationsOutsideTheTextShowTheNearestLine) {
  struct Case {
    int destination, topLine;
  };
  for (Case c : {Case{-5, 0}, Case{-1, 0}, Case{100, 99}, Case{32000, 99}}) {
    load(numberedLines(100), 100, {{1, 1, 4, c.destination}});
    cursorAt(1, 1);
    ASSERT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
    EXPECT_EQ(top(), c.topLine) << "destination " << c.destination;
    // Drawing the clamped page must succeed too, as a wrong top line might show itself only there.
    EXPECT_EQ(drawPage(session).kind, StepKind::CommandLoopFirst);
  }
}

// The back stack keeps 1000 pages. After 1001 jumps the oldest one, page 1, has dropped out and
// page 2 is the last that can be reached.
TEST_F(FollowLinkTest, AThousandReturnsAfterAThousandAndOneJumps) {
  load(numberedLines(2000), 2000, {{1, 1, 4, 1500}});
  Document& d = session.document;
  cursorAt(1, 1);
  // Jump k leaves page k: each time the link stands on row 1 of that page.
  for (int k = 1; k <= 1001; ++k) {
    // The top line is set by hand before each jump because the previous one moved it to 1500. Link
    // arrays are indexed from 1, so linkLine[1] is the only link, and line k + 1 is row 1 of page
    // k.
    d.topLine = k;
    d.links.linkLine[1] = static_cast<std::int16_t>(k + 1);
    ASSERT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  }
  EXPECT_EQ(session.backStack.depth(), 1000);
  ASSERT_EQ(goBack(session).kind, StepKind::DrawPage);
  EXPECT_EQ(top(), 1001) << "the first return leads to the page left by the 1001st jump";
  for (int i = 2; i <= 1000; ++i) ASSERT_EQ(goBack(session).kind, StepKind::DrawPage);
  EXPECT_EQ(top(), 2) << "the last return leads to the page left by the 2nd jump";
  // With the stack empty, goBack reports the command loop instead of a page to draw, and the page
  // stays at 2.
  EXPECT_EQ(goBack(session).kind, StepKind::CommandLoopSecond);
  EXPECT_EQ(top(), 2);
}

// Returning 1000 times must fill the forward chain without loss, and going forward 1000 times must
// fill the back stack again.
TEST_F(FollowLinkTest, TheForwardChainHoldsAThousandAsTheBackStackDoes) {
  load(numberedLines(2000), 2000, {{1, 1, 4, 1500}});
  Document& d = session.document;
  cursorAt(1, 1);
  for (int k = 1; k <= 1001; ++k) {
    d.topLine = k;
    d.links.linkLine[1] = static_cast<std::int16_t>(k + 1);
    ASSERT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  }
  for (int i = 1; i <= 1000; ++i) ASSERT_EQ(goBack(session).kind, StepKind::DrawPage);
  EXPECT_EQ(session.forwardChain.depth(), 1000);
  for (int i = 1; i <= 1000; ++i) ASSERT_EQ(goForward(session).kind, StepKind::DrawPage) << i;
  // Each step forward goes to the destination of its jump, and the jumps all led to 1500. Pages 2
  // to 1001, where the jumps began, would show here if the chain kept those instead.
  EXPECT_EQ(top(), 1500);
  EXPECT_EQ(session.backStack.depth(), 1000);
  // One step beyond the end changes no page and beeps once.
  EXPECT_EQ(goForward(session).kind, StepKind::CommandLoopSecond);
  EXPECT_EQ(console.beepCount(), 1);
}

TEST_F(FollowLinkTest, BAndARightClickGoBackAlongTheJumps) {
  load(numberedLines(100), 100, {{1, 1, 4, 30}, {31, 1, 4, 60}});
  session.mousePresent = true;
  console.pressKey('J');
  console.pressKey('J');
  run();
  EXPECT_EQ(top(), 60);
  console.pressKey('B');
  // Later runs enter at the command loop: the page is already on the screen, and the session keeps
  // the jumps of the earlier run.
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 30);
  console.click(10, 10, 2);
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(row(1), "Line 1");
  // The count is taken before the third return, so even a redraw of the same page would be
  // noticed.
  const int drawn = program.pagesDrawn;
  console.pressKey('b');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(program.pagesDrawn, drawn) << "an empty BackStack does nothing";
}

// Three links, each jumping on to the next: line 1 to 30, 31 to 60, 61 to 90.
const std::vector<LinkEntry> ChainOfJumps = {{1, 1, 4, 30}, {31, 1, 4, 60}, {61, 1, 4, 90}};

// Going back and then forward must repeat the jump itself, with its destination, its cursor
// position and its back entry.
TEST_F(FollowLinkTest, FAfterOneBMakesTheJumpAgain) {
  load(numberedLines(100), 100, ChainOfJumps);
  // The moves between J and B make the page that B leaves differ from the one J reached. Without
  // them both would be 30 and the check on F could not tell them apart.
  console.pressKeys({'J', Key::PgDn, Key::Down, Key::Right, 'B'});
  run();
  ASSERT_EQ(top(), 0);
  console.pressKey('F');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 30) << "the jump's own destination, not the page B left";
  EXPECT_EQ(row(1), "Line 31");
  EXPECT_EQ(session.cursorRow, 1);
  EXPECT_EQ(session.cursorColumn, 1);
  EXPECT_EQ(session.backStack.depth(), 1);
  EXPECT_EQ(console.beepCount(), 0);
  console.pressKey('f');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 30);
  EXPECT_EQ(console.beepCount(), 1) << "nothing ahead";
  console.pressKey('B');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 0) << "F made an entry that B undoes";
}

// Three returns store three jumps, and F must replay them in the order they were first made, not
// in the order they were undone.
TEST_F(FollowLinkTest, SeveralBThenSeveralFWalkTheChain) {
  load(numberedLines(100), 100, ChainOfJumps);
  console.pressKeys({'J', 'J', 'J', 'B', 'B', 'B'});
  run();
  ASSERT_EQ(top(), 0);
  ASSERT_EQ(session.forwardChain.depth(), 3);
  for (int expected : {30, 60, 90}) {
    console.pressKey('F');
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
    EXPECT_EQ(top(), expected);
  }
  EXPECT_EQ(session.backStack.depth(), 3);
  // From 90 the two returns lead to 60 and 30, and F then leads to 60 again, so the chain also
  // works from its middle.
  console.pressKeys({'B', 'B', 'F'});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(top(), 60);
  EXPECT_EQ(console.beepCount(), 0);
}

// Once a new jump is made, the jumps undone before it can no longer be repeated, whether J or a
// click made the new one.
TEST_F(FollowLinkTest, ANewLineJumpEmptiesTheForwardChain) {
  load(numberedLines(100), 100, ChainOfJumps);
  session.mousePresent = true;
  struct Case {
    const char* how;
    bool click;
  };
  for (Case c : {Case{"J", false}, Case{"a click", true}}) {
    session.document.topLine = 0;
    // Both cases share one session, so what the first recorded must go before the second counts
    // its entries.
    session.forgetJumps();
    console.pressKeys({'J', 'J', 'B'});
    run();
    ASSERT_EQ(top(), 30);
    ASSERT_EQ(session.forwardChain.depth(), 1);
    if (c.click) {
      console.click(2, 1, 1);
    } else {
      console.pressKey('J');
    }
    console.pressKey('F');
    // The new jump leads to 60, just where the undone one did, so the top line cannot show whether
    // F moved. The extra beep can. The count is read before the run because it carries over from
    // case to case.
    const int beeps = console.beepCount();
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
    EXPECT_EQ(top(), 60) << c.how;
    EXPECT_EQ(console.beepCount(), beeps + 1) << c.how << " left nothing ahead";
  }
}

// Only line links are recorded as jumps. Viewing a picture or running a program between B and F
// must leave the jump that F repeats.
TEST_F(FollowLinkTest, PicturesAndProgramsLeaveTheForwardChain) {
  PcxWriter::writeFile("P.PCX", PcxWriter::encode(PcxWriter::colourBands));
  load("P.PCX and RUN.COM\r\n" + numberedLines(99), 100, {{1, 1, 5, 40}, {1, 11, 17, 0}, {2, 1, 4, 50}});
  console.pressKeys({Key::Down, 'J', 'B', Key::Up, 'J', 'x'});
  // The picture's word covers columns 1 to 5 and the program's 11 to 17. Ten steps take the cursor
  // from column 1 to 11.
  for (int c = 1; c <= 10; ++c) console.pressKey(Key::Right);
  console.pressKey('J');
  run();
  ASSERT_EQ(graphics.presentCount(), 1);
  ASSERT_EQ(interpreter.commands.size(), 1u);
  console.pressKey('F');
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  // The jump to 50 was undone before the picture and the program, so reaching it now shows that
  // neither emptied the chain.
  EXPECT_EQ(top(), 50);
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_F(FollowLinkTest, RunCommandOnItsOwnLineRunsTheCommand) {
  load("x\r\nrun.command\r\n", 2, {{2, 1, 11, 1}});
  cursorAt(2, 5);
  const NextStep next = followLink(session, true, 0);
  EXPECT_EQ(next.kind, StepKind::DrawPage);
  ASSERT_EQ(interpreter.commands.size(), 1u);
  // No file of this name was written, so the interpreter gets the word itself in upper case, not a
  // quoted path.
  EXPECT_EQ(interpreter.commands[0], "RUN.COMMAND");
  EXPECT_EQ(top(), 0);
  // Starting a program is no jump: the page stays and B has nothing to undo.
  EXPECT_EQ(session.backStack.depth(), 0);
}

TEST_F(FollowLinkTest, AProgramLinkClearsTheScreenAndComesBackToItsPage) {
  dir.write("hello.bat", "echo hi\n");
  load(numberedLines(50) + "HELLO.BAT one\r\n", 51, {{51, 1, 13, 50}});
  session.document.topLine = 40;
  console.pressKey('J');
  cursorAt(11, 1);
  runUntilScriptEnds(program, NextStep::commandLoopFirst());
  ASSERT_EQ(interpreter.commands.size(), 1u);
  // The word is put in upper case, but the file is named as found on disk. The argument has no
  // file to match and stays "ONE".
  EXPECT_EQ(interpreter.commands[0], "'/bin/sh' './hello.bat' ONE");
  // The loop starts without drawing, so this one page is the redraw after the program.
  EXPECT_EQ(program.pagesDrawn, 1);
  EXPECT_EQ(top(), 40);
  EXPECT_EQ(row(1), "Line 41");
}

// A non-zero result from the interpreter must reach the loop's error handling with its number
// unchanged.
TEST_F(FollowLinkTest, AProgramThatCannotStartGoesToTheTrap) {
  for (int code : {5, 7}) {
    load("GO.EXE\r\n", 1, {{1, 1, 6, 0}});
    interpreter.result = code;
    console.pressKey('J');
    // Codes collect over the runs. Clearing them leaves the second pass with 7 alone instead of 5
    // and 7.
    program.codes.clear();
    runUntilScriptEnds(program, NextStep::drawPage());
    EXPECT_EQ(program.codes, std::vector<int>{code});
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), "") << "the screen was cleared for the program";
  }
}

TEST_F(FollowLinkTest, ADosBinaryIsAFailedStart) {
  // MZ is the signature of a DOS executable. Such a file is refused before the interpreter is
  // asked, with the same code 5 that a failed start gives.
  dir.write("game.exe", "MZ\x90\x00");
  load("GAME.EXE\r\n", 1, {{1, 1, 8, 0}});
  EXPECT_EQ(followLink(session, true, 0).code, 5);
  EXPECT_TRUE(interpreter.commands.empty());
}

// The last argument of followLink names a pending entry. Under it a program or line link only
// beeps, and nothing is run, jumped to or recorded.
TEST_F(FollowLinkTest, APendingLinkIsFollowedOnlyAsAPicture) {
  dir.write("VIEW.PCX", std::string(200, '\0'));
  load("view.pcx\r\nGAME.EXE\r\nplain\r\n", 3, {{1, 1, 8, 0}, {2, 1, 8, 1}, {3, 1, 5, 0}});
  // Entry 2 is a program link and entry 3 a line link. The count is set so that the pending entry
  // is the last one, and beeps add up: entry - 1 is 1, then 2.
  for (int entry : {2, 3}) {
    session.document.linkCount = entry;
    cursorAt(entry, 1);
    EXPECT_EQ(followLink(session, true, entry).kind, StepKind::CommandLoopSecond);
    EXPECT_EQ(console.beepCount(), entry - 1);
  }
  EXPECT_TRUE(interpreter.commands.empty());
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(session.backStack.depth(), 0);
  session.document.linkCount = 1;
  cursorAt(1, 1);
  console.pressKey('x');
  // A picture comes back as an operation step, so settle must run it before there is a page step
  // to compare.
  EXPECT_EQ(settle(followLink(session, true, 1)).kind, StepKind::DrawPage);
  EXPECT_EQ(graphics.presentCount(), 1);
}

// The extension decides before the destination does, so 40 is ignored: no jump, no back entry. The
// file's spelling differs from the text in case and is still found, being the only match.
TEST_F(FollowLinkTest, ViewPcxShowsThePictureWhateverItsDestination) {
  PcxWriter::writeFile("View.Pcx", PcxWriter::encode(PcxWriter::colourBands));
  load("see view.pcx\r\n" + numberedLines(50), 51, {{1, 5, 12, 40}});
  cursorAt(1, 6);
  console.pressKey('x');
  const NextStep next = settle(followLink(session, true, 0));
  EXPECT_EQ(next.kind, StepKind::DrawPage);
  EXPECT_EQ(graphics.presentCount(), 1);
  // The values fit sixteen bands of 40 pixels: 85 / 40 is 2 and 639 / 40 is 15. The last point is
  // the far corner of a 640 by 350 screen.
  EXPECT_EQ(graphics.planes().pixel(0, 0), 0);
  EXPECT_EQ(graphics.planes().pixel(85, 100), 2);
  EXPECT_EQ(graphics.planes().pixel(639, 349), 15);
  EXPECT_FALSE(graphics.inGraphicsMode());
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(session.backStack.depth(), 0);
  EXPECT_EQ(console.readKey(), Key::None) << "the key that ended the picture was taken";
}

TEST_F(FollowLinkTest, APngLinkShowsThePictureUntilAKeyAndComesBackToItsPage) {
  const PixelImage pattern = ImageWriter::testPattern(30, 20);
  dir.write("sea.png", ImageWriter::png(pattern));
  load(numberedLines(50) + "the sea.png\r\n", 51, {{51, 5, 11, 3}});
  session.document.topLine = 40;
  cursorAt(11, 6);
  console.pressKey('x');
  EXPECT_EQ(settle(followLink(session, true, 0)).kind, StepKind::DrawPage);
  // Comparing every pixel with the source pattern covers decoding and colours together.
  EXPECT_EQ(graphics.shownImage().pixels, pattern.pixels);
  EXPECT_FALSE(graphics.inGraphicsMode()) << "back in text mode";
  EXPECT_EQ(console.readKey(), Key::None) << "the key that ended the picture was taken";
  EXPECT_EQ(top(), 40);
  EXPECT_EQ(session.backStack.depth(), 0);
}

// A picture waits for a key or a click, with or without a mouse. After a click it also waits for
// the button to come up, so the release cannot act on the page that returns.
TEST_F(FollowLinkTest, ThePictureEndsOnAKeyOrOnAClickAfterItsRelease) {
  PcxWriter::writeFile("P.PCX", PcxWriter::encode(PcxWriter::colourBands));
  load("P.PCX\r\n", 1, {{1, 1, 5, 0}});
  struct Case {
    bool mouse;
    bool click;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    session.mousePresent = c.mouse;
    cursorAt(1, 1);
    if (c.click) {
      // The button is reported down twice and then up. An empty script afterwards shows that all
      // three events were taken, not just the first press.
      console.mouseEvent(20, 20, 1);
      console.mouseEvent(20, 20, 1);
      console.mouseEvent(20, 20, 0);
    } else {
      console.pressKey('q');
    }
    const NextStep next = settle(followLink(session, true, 0));
    EXPECT_EQ(next.kind, StepKind::DrawPage);
    EXPECT_TRUE(console.scriptEmpty()) << "mouse " << c.mouse << " click " << c.click;
    EXPECT_EQ(console.current().buttons, 0) << "the release was waited for";
    EXPECT_FALSE(graphics.inGraphicsMode());
  }
}

TEST_F(FollowLinkTest, APictureAfterWideCharactersOfAUtf8LineIsNamedByItsCells) {
  PcxWriter::writeFile("P.PCX", PcxWriter::encode(PcxWriter::colourBands));
  // "Ünï " takes 4 cells and 6 bytes; the link's columns are cells.
  load("\xC3\x9Cn\xC3\xAF P.PCX\r\n", 1, {{1, 5, 9, 0}});
  // In bytes the name starts at 7, but its first cell is 5, so columns used as byte offsets would
  // cut the wrong piece. This form of the word also keeps the text's own spelling, without upper
  // case.
  EXPECT_EQ(linkWordAsStored(session.document, 1), "P.PCX");
  cursorAt(1, 7);
  console.pressKey('x');
  EXPECT_EQ(settle(followLink(session, true, 0)).kind, StepKind::DrawPage);
  EXPECT_EQ(graphics.presentCount(), 1);
}

TEST_F(FollowLinkTest, APictureOnADisplayWithoutTheModeGoesToTheTrap) {
  // The assignment replaces the display in place, so whatever refers to it sees the new one. It
  // must come before the link is followed.
  graphics = HeadlessGraphics(1);
  PcxWriter::writeFile("P.PCX", PcxWriter::encode(PcxWriter::colourBands));
  load("P.PCX\r\n", 1, {{1, 1, 5, 0}});
  console.pressKey('J');
  run();
  // The failure arrives as a code at the loop, and no mode was set before it was noticed.
  EXPECT_EQ(program.codes, std::vector<int>{5});
  EXPECT_EQ(graphics.modeSets(), 0);
}

// Runs the shipped example files through the real index reader and window, so the samples and the
// link code are checked against each other.
TEST_F(FollowLinkTest, TheSampleTourReachesItsPictureAndItsScript) {
  for (const char* name : {"TOUR.TXT", "TOUR.QVF", "PATTERN.PCX", "PATTERN.PNG", "HELLO.BAT"})
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/examples/" + name, dir.path() + "/" + name);
  Document& d = session.document;
  ASSERT_EQ(readIndex(files, "TOUR.QVF", d).code, 0);
  ASSERT_EQ(d.window.fillAtLoad(files, d.textName, d.lineCount), 0);
  int picture = 0, script = 0;
  // Entries count from 1, which leaves 0 to mean that a word was not found; the assertions after
  // the loop rely on it.
  for (int j = 1; j <= d.linkCount; ++j) {
    const std::string text = linkWordText(d, j);
    if (text == "PATTERN.PCX") picture = j;
    if (text == "HELLO.BAT") script = j;
  }
  ASSERT_NE(picture, 0);
  ASSERT_NE(script, 0);
  EXPECT_EQ(linkKind(d, script, "HELLO.BAT"), LinkKind::Program);

  // Taking one from the link's line puts that line on row 1, where the cursor then goes to the
  // link's first column.
  d.topLine = d.links.linkLine[picture] - 1;
  cursorAt(1, d.links.linkFirstColumn[picture]);
  console.pressKey('x');
  EXPECT_EQ(settle(followLink(session, true, 0)).kind, StepKind::DrawPage);
  EXPECT_EQ(graphics.presentCount(), 1);
  EXPECT_EQ(graphics.planes().pixel(45, 0), 1) << "the test pattern's colour bands";

  d.topLine = d.links.linkLine[script] - 1;
  // The last column is used this time, as a span includes its end.
  cursorAt(1, d.links.linkLastColumn[script]);
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  ASSERT_EQ(interpreter.commands.size(), 1u);
  EXPECT_EQ(interpreter.commands[0], "'/bin/sh' './HELLO.BAT'");

  int png = 0;
  for (int j = 1; j <= d.linkCount; ++j)
    if (linkWordText(d, j) == "PATTERN.PNG") png = j;
  ASSERT_NE(png, 0);
  d.topLine = d.links.linkLine[png] - 1;
  cursorAt(1, d.links.linkFirstColumn[png]);
  console.pressKey('x');
  EXPECT_EQ(settle(followLink(session, true, 0)).kind, StepKind::DrawPage);
  // PNG pictures are counted apart from the PCX ones, so this is 1 although a PCX picture was
  // shown earlier in the test.
  EXPECT_EQ(graphics.imagesShown(), 1);
  EXPECT_EQ(graphics.shownImage().width, 320) << "the PNG example at its own size";
}

// When file names differ only in case, the one spelled exactly as in the text is run.
TEST_F(FollowLinkTest, APlantedCaseVariantIsNotRunInPlaceOfTheNamedProgram) {
  dir.write("setup.exe", "#!/bin/sh\n");
  dir.write("Setup.exe", "#!/bin/sh\n");
  // Both files are executable, so either could be started and only the spelling can decide.
  for (const char* name : {"setup.exe", "Setup.exe"}) ::chmod((dir / name).c_str(), 0755);
  load("setup.exe /q\r\n", 1, {{1, 1, 12, 0}});
  cursorAt(1, 1);
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  // The .exe is started directly, without the shell put before a .bat. Its name keeps the case on
  // disk while the argument becomes /Q.
  EXPECT_EQ(interpreter.commands, std::vector<std::string>{"'./setup.exe' /Q"});
}

// SETUP.EXE matches both files when case is ignored and neither exactly. Rather than pick one, the
// program names the conflict and returns to the page.
TEST_F(FollowLinkTest, SeveralVariantsNoneSpelledAsWrittenRunNothing) {
  dir.write("setup.exe", "#!/bin/sh\n");
  dir.write("Setup.exe", "#!/bin/sh\n");
  load("SETUP.EXE\r\nnext\r\n", 2, {{1, 1, 9, 0}});
  // The page is drawn first so that the later row checks can tell it was neither cleared nor
  // scrolled.
  drawPage(session);
  cursorAt(1, 3);
  EXPECT_THROW(followLink(session, true, 0), HeadlessConsole::ScriptExhausted);
  EXPECT_EQ(centred(25), "Several files are named SETUP.EXE. Press space bar to continue.");
  EXPECT_EQ(row(1), "SETUP.EXE") << "the page stays";
  // x and Enter come before the space bar to show that they are consumed without ending the
  // message.
  console.pressKeys({'x', Key::Enter, ' '});
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::CommandLoopFirst);
  EXPECT_TRUE(console.scriptEmpty()) << "only the space bar ends the wait";
  EXPECT_EQ(centred(25), "legend");
  EXPECT_EQ(row(2), "next");
  EXPECT_TRUE(interpreter.commands.empty());
}

// The two files are all lower and all upper case, and the text has one capital, so neither matches
// exactly. In full the message would take 24 + 74 + 30 = 128 columns, well over the row's 80.
TEST_F(FollowLinkTest, ALongAmbiguousNameIsShortenedToFitItsRow) {
  const std::string name = std::string(70, 'n') + ".bat";
  dir.write(name, "echo\n");
  dir.write(upperLetters(name), "echo\n");
  const std::string written = "N" + name.substr(1);
  load(written + "\r\n", 1, {{1, 1, 74, 0}});
  cursorAt(1, 1);
  EXPECT_THROW(followLink(session, true, 0), HeadlessConsole::ScriptExhausted);
  const std::string message = centred(25);
  EXPECT_EQ(message.substr(0, 27), "Several files are named Nnn");
  // The middle of the name gives way to dots, so its beginning and its extension both stay
  // readable.
  EXPECT_NE(message.find("n...n"), std::string::npos) << message;
  EXPECT_EQ(message.substr(message.size() - 35), "n.bat. Press space bar to continue.") << message;
  EXPECT_LE(message.size(), 80u);
  EXPECT_EQ(row(24), "") << "nothing ran on from row 25";
  EXPECT_TRUE(interpreter.commands.empty());
}

// Pictures are looked up by the rules programs have: exact spelling first, then a single variant,
// and a message when several remain.
TEST_F(FollowLinkTest, PictureNamesFollowTheSameLookup) {
  PcxWriter::writeFile("view.pcx", PcxWriter::encode(PcxWriter::colourBands));
  dir.write("View.pcx", std::string(200, '\0'));
  dir.write("Solo.Pcx", std::string(200, '\0'));
  load("view.pcx\r\nSOLO.PCX\r\nVIEW.PCX\r\n", 3, {{1, 1, 8, 0}, {2, 1, 8, 0}, {3, 1, 8, 0}});
  cursorAt(1, 1);
  console.pressKey('x');
  EXPECT_EQ(settle(followLink(session, true, 0)).kind, StepKind::DrawPage);
  EXPECT_EQ(graphics.presentCount(), 1);
  EXPECT_EQ(graphics.planes().pixel(639, 349), 15) << "the picture spelled as written, not its variant";
  cursorAt(2, 1);
  console.pressKey('x');
  EXPECT_EQ(settle(followLink(session, true, 0)).kind, StepKind::DrawPage) << "one variant alone answers";
  EXPECT_EQ(graphics.presentCount(), 2);
  // The file of zero bytes leaves this pixel 0 where the bands had 15, so it is the second picture
  // that is seen.
  EXPECT_EQ(graphics.planes().pixel(639, 349), 0);
  cursorAt(3, 1);
  // The conflict comes up before the display changes mode, so the message appears in text mode and
  // the count of pictures stays at 2.
  EXPECT_THROW(settle(followLink(session, true, 0)), HeadlessConsole::ScriptExhausted);
  EXPECT_EQ(centred(25), "Several files are named VIEW.PCX. Press space bar to continue.");
  EXPECT_FALSE(graphics.inGraphicsMode());
  EXPECT_EQ(graphics.presentCount(), 2);
}

TEST_F(FollowLinkTest, APictureNamedInItsUtf8FormIsNotGuessedEither) {
  // A code page 437 word whose file is on disk under its UTF-8 spelling,
  // in two case variants that neither spelling matches exactly.
  dir.write("Caf\xC3\xA9.pcx", std::string(200, '\0'));
  dir.write("caf\xC3\xA9.PCX", std::string(200, '\0'));
  // Byte 0x82 is é in code page 437. The name on disk is tried in UTF-8, where both variants match
  // only when case is ignored, and the message repeats the word with the byte the text has.
  load("caf\x82.pcx\r\n", 1, {{1, 1, 8, 0}});
  cursorAt(1, 1);
  EXPECT_THROW(settle(followLink(session, true, 0)), HeadlessConsole::ScriptExhausted);
  EXPECT_EQ(centred(25), "Several files are named caf\x82.pcx. Press space bar to continue.");
  EXPECT_EQ(graphics.presentCount(), 0);
}


// The reading program's differences where they touch link following.
struct ReadingFollowTest : FollowLinkTest {
  // Only the variant differs. The key and click wiring and the missing COMSPEC are those of the
  // base fixture.
  ReadingFollowTest() : FollowLinkTest(Variant::Reading) {}
};

TEST_F(ReadingFollowTest, WithoutComspecAProgramLinkStartsNothingAndSaysSo) {
  load("GO.BAT\r\n", 1, {{1, 1, 6, 0}});
  // The word is written to the screen by hand, without drawing a page, to give the last check
  // something a cleared screen would lose.
  console.moveTo(1, 1);
  console.write("GO.BAT");
  console.pressKeys({'x', Key::Space});
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  EXPECT_TRUE(interpreter.commands.empty());
  EXPECT_TRUE(console.scriptEmpty()) << "the message waited for the space bar";
  EXPECT_EQ(centred(25), "Program links are off (see COMSPEC). Press space bar to continue.");
  EXPECT_EQ(row(1), "GO.BAT") << "the page was not cleared for a program";
}

// While the message waits, Esc leaves the reader altogether by an exception, so followLink never
// returns a step.
TEST_F(ReadingFollowTest, EscAtTheProgramLinkMessageEndsTheReader) {
  load("GO.BAT\r\n", 1, {{1, 1, 6, 0}});
  console.pressKey(Key::Esc);
  EXPECT_THROW(followLink(session, true, 0), ProgramEnd);
  EXPECT_TRUE(interpreter.commands.empty());
}

TEST_F(ReadingFollowTest, RunProgramsStartsTheLinkWithTheShell) {
  dir.write("GO.BAT", "echo hi\n");
  load("GO.BAT\r\n", 1, {{1, 1, 6, 0}});
  // This setting allows program links although COMSPEC is still unset, and the shell is then
  // /bin/sh.
  session.runPrograms = true;
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  ASSERT_EQ(interpreter.commands.size(), 1u);
  EXPECT_EQ(interpreter.commands[0], "'/bin/sh' './GO.BAT'");
  EXPECT_TRUE(console.scriptEmpty());
}

TEST_F(ReadingFollowTest, TheReaderRefusesAnAmbiguousProgramToo) {
  ::setenv("COMSPEC", "/bin/sh", 1);
  dir.write("go.bat", "echo\n");
  dir.write("Go.bat", "echo\n");
  load("GO.BAT\r\ngo.bat\r\n", 2, {{1, 1, 6, 0}, {2, 1, 6, 1}});
  cursorAt(1, 1);
  // This key answers the message about the first link. The second link must need none, as the
  // script is then empty.
  console.pressKey(' ');
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::CommandLoopFirst);
  EXPECT_TRUE(interpreter.commands.empty());
  cursorAt(2, 1);
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  EXPECT_EQ(interpreter.commands, std::vector<std::string>{"'/bin/sh' './go.bat'"});
}

// In the authoring variant a result of 5 reaches the loop as a code. The reader tries the command
// once and goes on to draw the page as if it had worked.
TEST_F(ReadingFollowTest, AFailedStartIsNotReported) {
  ::setenv("COMSPEC", "/bin/sh", 1);
  load("GO.EXE\r\n", 1, {{1, 1, 6, 0}});
  interpreter.result = 5;
  EXPECT_EQ(followLink(session, true, 0).kind, StepKind::DrawPage);
  EXPECT_EQ(interpreter.commands.size(), 1u);
}

}  // namespace

namespace {

// Link columns are screen cells, and a wide character takes two of them. A span that touches
// either half takes the whole character, since half of one cannot be given as text.
TEST_F(FollowLinkTest, AUtf8LinkWordIsTheTextsOwnCharactersOverTheCellsItCovers) {
  struct Case {
    int first, last;
    std::string text;
  };
  // "日本 été.pcx x": the wide characters take columns 1 to 4.
  const std::string line = "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9t\xC3\xA9.pcx x";
  // The name starts at cell 6, after four cells of wide characters and a space. Upper case is
  // applied to the ASCII letters only, so é stays as it is while t becomes T.
  const Case cases[] = {
      {6, 12, "\xC3\xA9T\xC3\xA9.PCX"},
      {1, 4, "\xE6\x97\xA5\xE6\x9C\xAC"},
      {2, 3, "\xE6\x97\xA5\xE6\x9C\xAC"},  // halves of wide characters take them whole
      {4, 6, "\xE6\x9C\xAC \xC3\xA9"},
  };
  for (const Case& c : cases) {
    load(line + "\r\n", 1, {{1, c.first, c.last, 3}});
    // The expected words hold only if the line was recognised as UTF-8, so a wrong guess stops the
    // test here.
    ASSERT_EQ(session.document.window.encoding(), TextEncoding::Utf8);
    EXPECT_EQ(linkWordText(session.document, 1), c.text) << c.first << ".." << c.last;
  }
}

TEST_F(FollowLinkTest, AClickOnTheRightHalfOfAWideCharacterFollowsItsLink) {
  load("\xE6\x97\xA5\xE6\x9C\xAC x\r\n" + numberedLines(30), 31, {{1, 1, 4, 20}});
  session.mousePresent = true;
  // Column 4 is the second cell of the second character, which begins at column 3; the click must
  // still count as on the link.
  console.click(4, 1, 1);
  run();
  EXPECT_EQ(top(), 20);
}

}  // namespace
