/*
 * Drives the authoring program with scripted keys and clicks, and checks how links are marked,
 * given a destination, cancelled, removed and saved. A test loads a document, calls start to draw
 * the page, then queues input through the helpers; each run ends when the script is used up, and
 * the next one enters at the command loop. The checks read the session's document, the pending
 * mark and the text and colours on the screen. Program and console last for the whole test, so
 * each step starts from the cursor and page the previous one left.
 */
#include "authoring/mark_link.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "authoring/authoring_program.h"
#include "harness/session_test.h"

namespace {

using Link = LinkEntry;

const std::string MarkPrompt = "Use cursor key to mark, then press ENTER.";
// Shown from Enter on the span until the mark is completed or cancelled. Unlike the mark prompt it
// becomes the session's status text, so page redraws bring it back.
const std::string DestinationPrompt = "Move cursor to destination line and press <M>.";

// Normal and link colours of the default scheme.
constexpr int NormalFg = 15, NormalBg = 0, LinkFg = 0, LinkBg = 7;

// The authoring program over a loaded document, driven through its key table.
class MarkLinkTest : public DeviceTest {
 protected:
  // The tests here enter at the page drawing step and do not call program.start, so the legend
  // that the checks on row 25 expect is set by hand.
  MarkLinkTest() {
    s.statusText = AuthoringLegend;
    s.normalStatusText = AuthoringLegend;
  }

  // Writes the text as TEXT.TXT and loads it with these links, topLine 0.
  void load(const std::string& text, int lineCount, const std::vector<Link>& links = {}) {
    loadDocument(dir, s, text, lineCount, links);
  }
  // Entries count from 1. A destination is a line number less one, the topLine that would put that
  // line on row 1: M on row 3 with topLine 0 stores 2.
  Link link(int i) const {
    const LinkTable& t = s.document.links;
    return {t.linkLine[i], t.linkFirstColumn[i], t.linkLastColumn[i], t.linkDestination[i]};
  }
  std::vector<Link> links() const {
    std::vector<Link> all;
    // A pending mark is counted in linkCount, so it appears here too, as the last entry.
    for (int i = 1; i <= s.document.linkCount; ++i) all.push_back(link(i));
    return all;
  }

  // Runs the keys from a fresh page, or from the waiting command loop.
  void start(std::initializer_list<KeyCode> keys) {
    // With an empty list the page is drawn and the run stops at the first wait for input.
    console.pressKeys(keys);
    runUntilScriptEnds(program, NextStep::drawPage());
  }
  void press(std::initializer_list<KeyCode> keys) {
    console.pressKeys(keys);
    // A run that stopped inside the span loop is not taken up there but at the command loop, so M,
    // the arrows and Enter of one span are best queued for a single run.
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
  }
  void pressRepeated(KeyCode key, int times) {
    for (int i = 0; i < times; ++i) console.pressKey(key);
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
  }
  // Moves the cursor with the arrow keys to a row and column of the page
  // shown.
  void moveCursor(int row, int column) {
    // The keys are only queued here and s.cursorRow stays put until the run below, so the loops
    // count from the present position: row 1 to row 5 queues four Downs. At most one loop of each
    // pair queues anything.
    for (int r = s.cursorRow; r < row; ++r) console.pressKey(Key::Down);
    for (int r = s.cursorRow; r > row; --r) console.pressKey(Key::Up);
    for (int c = s.cursorColumn; c < column; ++c) console.pressKey(Key::Right);
    for (int c = s.cursorColumn; c > column; --c) console.pressKey(Key::Left);
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
    // A failed ASSERT leaves only this helper; the calling test goes on from the wrong position.
    ASSERT_EQ(s.cursorRow, row);
    ASSERT_EQ(s.cursorColumn, column);
  }
  // Marks columns first..last on a row of the page shown and accepts the span.
  void markSpan(int row, int first, int last) {
    moveCursor(row, first);
    console.pressKey('M');
    // One Right for each column is correct only where every character is one cell wide. Spans over
    // wide characters have to script their keys themselves.
    for (int c = first; c < last; ++c) console.pressKey(Key::Right);
    console.pressKey(Key::Enter);
    runUntilScriptEnds(program, NextStep::commandLoopSecond());
  }
  // Row 25 as it is with this text shown on it.
  std::string statusRow(const std::string& text) const {
    // The column counts from 1, so one space fewer goes before the text.
    return std::string(s.prompts.statusColumn(static_cast<int>(text.size())) - 1, ' ') + text;
  }
  std::string savedIndex() {
    // Reading the index this way performs a real save, which clears the modified flag. Check that
    // flag before calling this.
    press({'D'});
    return dir.read("TEXT.QVF");
  }

  // Must stay declared before the two references: members are initialised in declaration order,
  // and both are bound to objects the program hands out.
  AuthoringProgram program{devices()};
  Session& s = program.session();
  AuthoringState& state = program.state();
};

TEST_F(MarkLinkTest, MarkOnTheFirstPageAndGiveTheDestinationFromAnotherPage) {
  load(numberedLines(100), 100);
  start({});
  markSpan(5, 2, 4);
  EXPECT_TRUE(state.markPending);
  EXPECT_EQ(s.statusText, DestinationPrompt);
  EXPECT_EQ(row(25), statusRow(DestinationPrompt));
  EXPECT_EQ(console.currentRow(), 5);
  EXPECT_EQ(console.currentColumn(), 4) << "the cursor waits on the span's last column";
  EXPECT_FALSE(s.document.modified);

  press({Key::PgDn});
  EXPECT_EQ(s.document.topLine, 23);
  EXPECT_EQ(row(25), statusRow(DestinationPrompt))
      << "the prompt comes back with every full page";
  pressRepeated(Key::CtrlPgDn, 17);
  ASSERT_EQ(s.document.topLine, 40);
  ASSERT_EQ(s.cursorRow, 1);
  press({'M'});

  EXPECT_FALSE(state.markPending);
  EXPECT_EQ(links(), (std::vector<Link>{{5, 2, 4, 40}}));
  EXPECT_TRUE(s.document.modified);
  EXPECT_EQ(s.document.topLine, 0) << "back to the page where marking began";
  EXPECT_EQ(s.statusText, AuthoringLegend);
  EXPECT_EQ(row(25), AuthoringLegend);
  EXPECT_EQ(row(5), "Line 5");
  EXPECT_COLOURS(5, 1, 1, NormalFg, NormalBg);
  EXPECT_COLOURS(5, 2, 4, LinkFg, LinkBg);
  EXPECT_COLOURS(5, 5, 6, NormalFg, NormalBg);
  EXPECT_EQ(savedIndex(), indexBytes("TEXT.TXT", 100, {{5, 2, 4, 40}}));
  EXPECT_FALSE(s.document.modified);
}

TEST_F(MarkLinkTest, TheSpanIsDrawnInTheLinkColoursAsItGrows) {
  load(numberedLines(30), 30);
  start({});
  moveCursor(5, 2);
  press({'M', Key::Right, Key::Right});  // the script ends inside the span loop
  EXPECT_EQ(row(25), statusRow(MarkPrompt));
  // The prompt has 41 characters, so it starts at column 40 - 20 = 20.
  EXPECT_EQ(columnOf(25, MarkPrompt), 40 - static_cast<int>(MarkPrompt.size()) / 2);
  EXPECT_EQ(s.statusText, AuthoringLegend) << "the mark prompt is not the status text";
  EXPECT_TRUE(state.markPending);
  // The entry is in the table before Enter accepts it, and its last column follows the cursor:
  // column 2 and two Rights give 4.
  EXPECT_EQ(s.document.linkCount, 1);
  EXPECT_EQ(link(1)[0], 5);
  EXPECT_EQ(link(1)[1], 2);
  EXPECT_EQ(link(1)[2], 4);
  EXPECT_EQ(row(5), "Line 5");
  EXPECT_COLOURS(5, 1, 1, NormalFg, NormalBg);
  EXPECT_COLOURS(5, 2, 4, LinkFg, LinkBg);
  EXPECT_COLOURS(5, 5, 6, NormalFg, NormalBg);
  EXPECT_EQ(console.currentRow(), 5);
  EXPECT_EQ(console.currentColumn(), 4);
  EXPECT_TRUE(console.cursorVisible());
}

// The span keys after M on row 5 ("Line 5") at a column.
struct SpanCase {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  int column;
  std::vector<KeyCode> keys;  // before Enter
  int first, last;
};

class SpanKeysTest : public MarkLinkTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SpanKeysTest, GiveTheSpan) {
  const SpanCase& c = GetParam();
  load(numberedLines(30), 30);
  start({});
  moveCursor(5, c.column);
  // M and the span keys wait in the script until press adds Enter, so the whole span is handled in
  // one run.
  console.pressKey('M');
  for (KeyCode k : c.keys) console.pressKey(k);
  press({Key::Enter});
  ASSERT_EQ(s.document.linkCount, 1);
  EXPECT_EQ(link(1)[1], c.first);
  EXPECT_EQ(link(1)[2], c.last);
  EXPECT_EQ(s.cursorRow, 5);
  EXPECT_EQ(s.cursorColumn, c.last);
  EXPECT_COLOURS(5, c.first, c.last, LinkFg, LinkBg);
  // A span from column 1 has nothing to its left, and the range would be 1 to 0.
  if (c.first > 1) {
    EXPECT_COLOURS(5, 1, c.first - 1, NormalFg, NormalBg);
  }
  EXPECT_COLOURS(5, c.last + 1, 80, NormalFg, NormalBg);
}

// Row 5 holds six characters. From column 4, four Rights would reach 8 but stop at 6; from column
// 2, three Rights and a Left go to 5 and back to 4. In the last case only the final Right counts,
// giving 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    MarkLink, SpanKeysTest,
    ::testing::Values(SpanCase{"OneCharacter", 1, {}, 1, 1},
                      SpanCase{"OneCharacterAtTheLineEnd", 6, {}, 6, 6},
                      SpanCase{"RightStopsAtTheLineEnd", 4, {Key::Right, Key::Right, Key::Right, Key::Right}, 4, 6},
                      SpanCase{"LeftStopsAtTheSpanStart", 3, {Key::Left, Key::Left}, 3, 3},
                      SpanCase{"LeftShrinks", 2, {Key::Right, Key::Right, Key::Right, Key::Left}, 2, 4},
                      SpanCase{"OtherKeysAreIgnored", 1, {Key::Down, Key::Up, 'x', 'M', Key::PgDn, Key::Right}, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkLinkTest, EscInTheSpanLoopLeavesTheTableAndThePageAsBefore) {
  // Line 5 holds a link word at column 3 that the span runs over.
  load(numberedLines(30), 30, {{12, 1, 4, 2}, {5, 3, 3, 9}});
  start({});
  moveCursor(5, 2);
  press({'M', Key::Right, Key::Right, Key::Esc});
  EXPECT_FALSE(state.markPending);
  EXPECT_EQ(links(), (std::vector<Link>{{12, 1, 4, 2}, {5, 3, 3, 9}}));
  EXPECT_FALSE(s.document.modified);
  EXPECT_EQ(s.statusText, AuthoringLegend);
  EXPECT_EQ(row(25), AuthoringLegend);
  // The span covered columns 2 to 4. Painting all of it in normal colours on cancel would wipe out
  // the link at column 3, so each column is checked separately.
  EXPECT_COLOURS(5, 2, 2, NormalFg, NormalBg);
  EXPECT_COLOURS(5, 3, 3, LinkFg, LinkBg) << "the link word under the span keeps its colours";
  EXPECT_COLOURS(5, 4, 4, NormalFg, NormalBg);
  EXPECT_EQ(s.cursorColumn, 2) << "back at the span's first column";
  EXPECT_EQ(console.currentRow(), 5);
  EXPECT_EQ(console.currentColumn(), 2);

  // The command loop runs again: a new mark can begin at once.
  markSpan(6, 1, 2);
  EXPECT_EQ(s.document.linkCount, 3);
  EXPECT_EQ(link(3)[0], 6);
}

TEST_F(MarkLinkTest, EscWhileChoosingTheDestinationReturnsToThePageWhereMarkingBegan) {
  load(numberedLines(100), 100, {{30, 1, 4, 77}});
  start({Key::PgDn});
  ASSERT_EQ(s.document.topLine, 23);
  markSpan(3, 1, 4);
  ASSERT_EQ(s.document.linkCount, 2);
  press({Key::PgDn, Key::Esc});
  EXPECT_FALSE(state.markPending);
  EXPECT_EQ(links(), (std::vector<Link>{{30, 1, 4, 77}}));
  EXPECT_FALSE(s.document.modified);
  EXPECT_EQ(s.document.topLine, 23);
  EXPECT_EQ(row(1), "Line 24");
  EXPECT_COLOURS(3, 1, 80, NormalFg, NormalBg);
  EXPECT_COLOURS(7, 1, 4, LinkFg, LinkBg);
  EXPECT_EQ(s.statusText, AuthoringLegend);
  EXPECT_EQ(row(25), AuthoringLegend);

  press({Key::Esc});  // with nothing pending Esc does nothing
  EXPECT_EQ(s.document.linkCount, 1);
}

TEST_F(MarkLinkTest, MOffTheTextOfALineDoesNothing) {
  struct Case {
    int row, column;
  };
  // Line 2 is empty; line 3 is "abc"; the text ends at line 3.
  for (Case c : {Case{2, 1}, Case{3, 4}, Case{3, 80}, Case{10, 1}}) {
    load("Line 1\r\n\r\nabc\r\n", 3);
    s.mousePresent = true;
    start({});
    // The click takes column before row, the reverse of moveCursor, and is handled in the same run
    // as the M below.
    console.click(c.column, c.row, 1);  // a click places the cursor anywhere
    press({'M'});
    EXPECT_EQ(s.cursorRow, c.row);
    EXPECT_FALSE(state.markPending) << "row " << c.row << " column " << c.column;
    EXPECT_EQ(s.document.linkCount, 0);
    EXPECT_EQ(row(25), AuthoringLegend);
  }
  // The count covers all four rounds, since they share one console. M off the text is silent,
  // while M on a full table beeps.
  EXPECT_EQ(console.beepCount(), 0);
}

TEST_F(MarkLinkTest, TheSecondMBelowTheEndOfTheTextIsIgnored) {
  load(numberedLines(3), 3);
  s.mousePresent = true;
  start({});
  markSpan(1, 1, 4);
  console.click(1, 10, 1);
  press({'M'});
  EXPECT_TRUE(state.markPending) << "no destination past the last line";
  console.click(1, 3, 1);
  press({'M'});
  EXPECT_FALSE(state.markPending);
  // The ignored M on row 10 left the mark pending; the one on row 3 stores 3 - 1 = 2.
  EXPECT_EQ(links(), (std::vector<Link>{{1, 1, 4, 2}}));
}

TEST_F(MarkLinkTest, TheSecondMOnTheLinkWordsOwnLinePointsAtThatLine) {
  load(numberedLines(30), 30);
  start({});
  markSpan(7, 1, 4);
  press({'M'});
  EXPECT_EQ(links(), (std::vector<Link>{{7, 1, 4, 6}}));
}

TEST_F(MarkLinkTest, AThousandLinksBeepUntilOneIsRemoved) {
  load(numberedLines(100), 100);
  Document& d = s.document;
  for (int i = 1; i <= LinkTable::Capacity; ++i) setLink(s.document, i, {50 + i % 40, 1, 4, 0});
  setLink(s.document, 7, {1, 1, 4, 0});
  d.linkCount = LinkTable::Capacity;
  start({});
  moveCursor(3, 1);
  press({'M'});
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_FALSE(state.markPending);
  EXPECT_EQ(d.linkCount, 1000);
  EXPECT_EQ(row(25), AuthoringLegend) << "nothing is shown";

  // Two Ups lead from row 3 to the link on row 1. Removing it frees one entry, which the next mark
  // fills, so the table is full again for the second beep.
  press({Key::Up, Key::Up, 'U'});
  EXPECT_EQ(d.linkCount, 999);
  markSpan(3, 1, 4);
  EXPECT_TRUE(state.markPending);
  EXPECT_EQ(d.linkCount, 1000);
  press({'M'});  // on the link word's own row
  EXPECT_EQ(link(1000), (Link{3, 1, 4, 2}));
  moveCursor(4, 1);
  press({'M'});
  EXPECT_EQ(console.beepCount(), 2);
}

TEST_F(MarkLinkTest, UnmarkingMovesTheLastLinkIntoTheFreedSlot) {
  std::vector<Link> ten;
  for (int i = 1; i <= 10; ++i) ten.push_back({i, 1, 4, 2 * i});
  load(numberedLines(30), 30, ten);
  start({});
  // Column 5 is the space after "Line", one past the link's last column 4.
  moveCursor(3, 5);
  press({'U'});
  EXPECT_EQ(s.document.linkCount, 10) << "U beside the link word does nothing";
  EXPECT_FALSE(s.document.modified);
  EXPECT_EQ(console.beepCount(), 0);

  press({Key::Left, 'U'});
  std::vector<Link> expected = ten;
  // The vector counts from 0: index 2 is entry 3 and index 9 is entry 10. The order becomes 1, 2,
  // 10, 4 to 9.
  expected[2] = ten[9];
  expected.pop_back();
  EXPECT_EQ(links(), expected);
  EXPECT_TRUE(s.document.modified);
  EXPECT_EQ(s.cursorRow, 1) << "the page is drawn again";
  EXPECT_COLOURS(3, 1, 80, NormalFg, NormalBg);
  EXPECT_EQ(savedIndex(), indexBytes("TEXT.TXT", 30, expected));

  // Column 4 is the link's last column and still belongs to it. Removing the last entry moves
  // nothing, so the expected list just loses its end.
  moveCursor(9, 4);  // the last entry
  press({'U'});
  expected.pop_back();
  EXPECT_EQ(links(), expected);
}

TEST_F(MarkLinkTest, UnmarkingTakesTheFirstOfOverlappingLinks) {
  load(numberedLines(30), 30, {{2, 1, 6, 10}, {2, 3, 3, 20}, {2, 3, 5, 30}});
  start({});
  moveCursor(2, 3);
  press({'U'});
  // Column 3 lies in all three links. U removes the first, 1 to 6, and the last, 3 to 5, takes its
  // slot ahead of the single-column one.
  EXPECT_EQ(links(), (std::vector<Link>{{2, 3, 5, 30}, {2, 3, 3, 20}}));
  for (int left = 1; left >= 0; --left) {
    // The cursor has to be moved again each time because a removal redraws the page and puts it
    // back on row 1.
    moveCursor(2, 3);
    press({'U'});
    EXPECT_EQ(s.document.linkCount, left);
  }
  moveCursor(2, 3);
  press({'U'});  // an empty table
  EXPECT_EQ(s.document.linkCount, 0);
  EXPECT_EQ(s.cursorRow, 2) << "nothing to remove: the cursor stays";
}

// U on a completed link while a mark is pending.
struct PendingCase {
  int row;                  // the completed link removed (link k stands on row k)
  std::vector<int> lines;   // the lines of the links left, in table order
};

class UnmarkWhilePendingTest : public MarkLinkTest,
                               public ::testing::WithParamInterface<PendingCase> {};

TEST_P(UnmarkWhilePendingTest, KeepsThePendingLinkLast) {
  load(numberedLines(30), 30, {{1, 1, 4, 10}, {2, 1, 4, 20}, {3, 1, 4, 30}});
  start({});
  markSpan(5, 1, 2);
  press({Key::Home});  // any page
  moveCursor(GetParam().row, 1);
  press({'U'});
  EXPECT_TRUE(state.markPending);
  EXPECT_TRUE(s.document.modified);
  std::vector<int> lines;
  for (const Link& l : links()) lines.push_back(l[0]);
  EXPECT_EQ(lines, GetParam().lines);
  EXPECT_EQ(row(25), statusRow(DestinationPrompt));

  moveCursor(8, 1);
  press({'M'});
  EXPECT_FALSE(state.markPending);
  EXPECT_EQ(link(3), (Link{5, 1, 2, 7})) << "the second M gives the pending link its destination";
  EXPECT_EQ(s.document.linkCount, 3);
}

INSTANTIATE_TEST_SUITE_P(MarkLink, UnmarkWhilePendingTest,
                         ::testing::Values(PendingCase{1, {3, 2, 5}}, PendingCase{2, {1, 3, 5}},
                                           PendingCase{3, {1, 2, 5}}));

TEST_F(MarkLinkTest, UnmarkingThePendingLinkCancelsTheMark) {
  load(numberedLines(100), 100, {{40, 1, 4, 0}});
  start({});
  markSpan(5, 1, 4);
  press({Key::CtrlPgDn});  // line 5 now on row 4
  ASSERT_EQ(s.document.topLine, 1);
  moveCursor(4, 2);
  press({'U'});
  EXPECT_FALSE(state.markPending);
  EXPECT_EQ(links(), (std::vector<Link>{{40, 1, 4, 0}}));
  EXPECT_FALSE(s.document.modified);
  EXPECT_EQ(s.statusText, AuthoringLegend);
  EXPECT_EQ(row(25), AuthoringLegend);
  EXPECT_EQ(s.document.topLine, 0) << "as the cancel by Esc: the page where marking began";
  EXPECT_COLOURS(5, 1, 4, NormalFg, NormalBg);
}

TEST_F(MarkLinkTest, SavingWhileAMarkIsPendingWritesTheCompletedLinksOnly) {
  load(numberedLines(30), 30, {{1, 1, 4, 10}});
  start({});
  markSpan(5, 1, 4);
  // Two entries are in the table but one is written, as the pending link has no destination yet.
  // The save leaves the mark pending, so it can still be completed below.
  EXPECT_EQ(savedIndex(), indexBytes("TEXT.TXT", 30, {{1, 1, 4, 10}}));
  EXPECT_TRUE(state.markPending);
  EXPECT_EQ(s.document.linkCount, 2);
  EXPECT_EQ(row(25), statusRow(DestinationPrompt));

  moveCursor(12, 1);
  press({'M'});
  EXPECT_EQ(savedIndex(), indexBytes("TEXT.TXT", 30, {{1, 1, 4, 10}, {5, 1, 4, 11}}));
}

TEST_F(MarkLinkTest, TabStopsAtThePendingLinkAsAtAnyOther) {
  load(numberedLines(100), 100, {{3, 1, 4, 50}, {70, 2, 5, 9}});
  start({});
  markSpan(5, 2, 4);
  ASSERT_TRUE(state.markPending);
  press({Key::Home, Key::Tab});
  EXPECT_EQ(s.cursorRow, 3);
  press({Key::Tab});
  EXPECT_EQ(s.cursorRow, 5);
  EXPECT_EQ(s.cursorColumn, 2) << "the pending link's first column";
  press({Key::Tab});
  EXPECT_EQ(s.document.topLine, 69);
  EXPECT_EQ(s.cursorColumn, 2);
  EXPECT_EQ(row(25), statusRow(DestinationPrompt)) << "still waiting for the destination";
  press({Key::ShiftTab});
  EXPECT_EQ(s.document.topLine, 4);
  EXPECT_EQ(s.cursorColumn, 2);
  // The destination is the line Tab brought to row 1.
  press({'M'});
  // Shift+Tab left topLine 4 with the cursor on row 1, so the pending link gets 4, its own line.
  EXPECT_EQ(links(), (std::vector<Link>{{3, 1, 4, 50}, {70, 2, 5, 9}, {5, 2, 4, 4}}));
}

}  // namespace

// --- UTF-8 texts -----------------------------------------------------------

namespace {

// "Un café 日本語 ok": é is two bytes, each of the three wide characters
// three bytes and two cells.
const std::string CafeLine = "Un caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ok";

TEST_F(MarkLinkTest, AUtf8TextIsShownCellByCellWithWideAndCombiningCharacters) {
  load("\xEF\xBB\xBF" + CafeLine + "\r\nnai\xCC\x88ve\r\n", 2, {{1, 16, 17, 1}});
  start({});
  EXPECT_EQ(s.document.window.encoding(), TextEncoding::Utf8);
  EXPECT_EQ(console.rowUtf8(1), CafeLine) << "the byte order mark takes no cell";
  // Cells of this line: "Un " takes 1 to 3, "café" 4 to 7, a space 8, the wide characters 9 to 14
  // in pairs, a space 15 and "ok" 16 to 17.
  EXPECT_EQ(console.cell(1, 7).glyph.codePoints[0], 0xE9u);
  EXPECT_EQ(console.cell(1, 9).glyph.codePoints[0], 0x65E5u);
  EXPECT_TRUE(console.cell(1, 10).rightHalf);
  EXPECT_EQ(console.cell(1, 16).character, 'o');
  EXPECT_COLOURS(1, 16, 17, LinkFg, LinkBg);
  EXPECT_COLOURS(1, 15, 15, NormalFg, NormalBg);
  EXPECT_EQ(console.rowUtf8(2), "nai\xCC\x88ve");
  EXPECT_EQ(console.cell(2, 3).glyph.count, 2) << "the diaeresis joins the i";
  // The combining mark takes no cell of its own, so v follows the i of column 3 directly.
  EXPECT_EQ(console.cell(2, 4).character, 'v');
}

TEST_F(MarkLinkTest, MarkingMovesByCharactersAndTheIndexCountsCells) {
  load(CafeLine + "\r\nsecond\r\n", 2);
  start({});
  // "café": columns 4 to 7, four characters, five bytes.
  markSpan(1, 4, 7);
  EXPECT_EQ(console.currentColumn(), 7);
  press({Key::Down, 'M'});
  // Three wide characters, columns 9 to 14; Right moves a character.
  moveCursor(1, 9);
  console.pressKeys({'M', Key::Right, Key::Right});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(console.currentColumn(), 13) << "the cursor stands on the left half of the last character";
  console.pressKeys({Key::Enter, 'M'});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  // Two Rights moved the cursor from 9 to 11 to 13, but the span ends at 14 because it takes in
  // the right half of the last character.
  EXPECT_EQ(links(), (std::vector<Link>{{1, 4, 7, 1}, {1, 9, 14, 0}}));
  EXPECT_COLOURS(1, 4, 7, LinkFg, LinkBg);
  EXPECT_COLOURS(1, 8, 8, NormalFg, NormalBg);
  EXPECT_COLOURS(1, 9, 14, LinkFg, LinkBg);
  EXPECT_COLOURS(1, 15, 15, NormalFg, NormalBg);
  EXPECT_EQ(savedIndex(), indexBytes("TEXT.TXT", 2, {{1, 4, 7, 1}, {1, 9, 14, 0}}));
}

TEST_F(MarkLinkTest, MarkingOnTheRightHalfOfAWideCharacterBeginsAtItsLeftHalf) {
  load(CafeLine + "\r\n", 1);
  start({});
  // Column 12 is the right half of the second wide character, which fills 11 and 12. Accepting at
  // once must still give both cells.
  moveCursor(1, 12);
  console.pressKeys({'M', Key::Enter, 'M'});
  runUntilScriptEnds(program, NextStep::commandLoopSecond());
  EXPECT_EQ(links(), (std::vector<Link>{{1, 11, 12, 0}}));
}

}  // namespace
