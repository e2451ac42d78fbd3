#include "authoring/mark_link.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "links/follow_link.h"
#include "screen/line_cells.h"

namespace {

const std::string MarkPrompt = "Use cursor key to mark, then press ENTER.";
const std::string DestinationPrompt = "Move cursor to destination line and press <M>.";

// The source line on the cursor row; none when the row shows no line.
std::optional<std::string_view> lineOnCursorRow(const Session& s) {
  const int line = s.cursorLine();
  if (line < 1 || line > s.document.lineCount) return std::nullopt;
  return s.document.window.windowLine(line);
}

// How many characters of a line the row shows (those that begin within its
// 80 columns).
int shownCount(const LineCells& cells) {
  int k = cells.count();
  while (k > 0 && cells.firstColumn(k - 1) > Console::Columns) --k;
  return k;
}

// Whether a link other than the one being marked covers a cell of
// character k of the cursor's line.
bool otherLinkCovers(const Session& s, const LineCells& cells, int k) {
  const LinkTable& t = s.document.links;
  const int line = s.cursorLine();
  for (int i = 1; i < s.document.linkCount; ++i) {
    if (t.linkLine[i] == line && t.linkFirstColumn[i] <= cells.lastColumn(k) &&
        cells.firstColumn(k) <= t.linkLastColumn[i])
      return true;
  }
  return false;
}

// Gives a character back its look on the page: the link colours when another
// link word covers it, else the normal colours. Leaves the normal colours.
void restoreCharacter(Session& s, const LineCells& cells, int k) {
  if (otherLinkCovers(s, cells, k)) s.colours.setLinkColours();
  else s.colours.setNormalColours();
  cells.write(s.console, s.cursorRow, k);
  s.colours.setNormalColours();
}

void copyEntry(LinkTable& t, int from, int to) {
  t.linkLine[to] = t.linkLine[from];
  t.linkFirstColumn[to] = t.linkFirstColumn[from];
  t.linkLastColumn[to] = t.linkLastColumn[from];
  t.linkDestination[to] = t.linkDestination[from];
}

// Esc in the span loop: the span back as the page shows it, the new entry
// dropped, the legend on the status row again.
NextStep dropSpan(Session& s, AuthoringState& state, const LineCells& cells, int firstK, int lastK) {
  Document& d = s.document;
  for (int k = firstK; k <= lastK; ++k) restoreCharacter(s, cells, k);
  d.linkCount -= 1;
  state.markPending = false;
  s.cursorColumn = cells.firstColumn(firstK);
  s.statusText = s.normalStatusText;
  s.prompts.showStatusMessage(s.statusText);
  return NextStep::commandLoopFirst();
}

// The span loop: the span grows and shrinks by characters to the right of
// its first one until Enter accepts it or Esc drops it. Only the keyboard is
// read.
NextStep chooseSpan(Session& s, AuthoringState& state, const LineCells& cells, int firstK) {
  Document& d = s.document;
  const int entry = d.linkCount;
  const int shown = shownCount(cells);
  int k = firstK;
  for (;;) {
    s.cursorColumn = cells.firstColumn(k);
    d.links.linkLastColumn[entry] = static_cast<std::int16_t>(cells.lastColumn(k));
    s.colours.setLinkColours();
    cells.write(s.console, s.cursorRow, k);
    s.console.moveTo(s.cursorRow, s.cursorColumn);
    s.console.setCursor(true, Console::BlockCursor);
    for (bool moved = false; !moved;) {
      switch (waitKey(s.console)) {
        case Key::Right:
          if (k + 1 < shown) {
            k += 1;
            moved = true;
          }
          break;
        case Key::Left:
          if (firstK < k) {
            restoreCharacter(s, cells, k);
            k -= 1;
            moved = true;
          }
          break;
        case Key::Esc:
          return dropSpan(s, state, cells, firstK, k);
        case Key::Enter:
          s.colours.setNormalColours();
          s.statusText = DestinationPrompt;
          s.prompts.showStatusMessage(s.statusText);
          return NextStep::commandLoopFirst();
        default:
          break;
      }
    }
  }
}

// First M: a new entry for the span starting at the cursor, then the span
// loop.
NextStep beginMark(Session& s, AuthoringState& state) {
  Document& d = s.document;
  const std::optional<std::string_view> text = lineOnCursorRow(s);
  if (!text) return NextStep::commandLoopSecond();
  const LineCells cells(*text, d.window.encoding());
  // On the right half of a wide character the span begins at its left half.
  const int firstK = cells.at(s.cursorColumn);
  if (firstK < 0 || firstK >= shownCount(cells)) return NextStep::commandLoopSecond();
  if (d.linkCount >= LinkTable::Capacity) {
    s.console.beep();
    return NextStep::commandLoopSecond();
  }
  state.savedTopLine = d.topLine;
  d.linkCount += 1;
  d.links.linkLine[d.linkCount] = static_cast<std::int16_t>(s.cursorLine());
  d.links.linkFirstColumn[d.linkCount] = static_cast<std::int16_t>(cells.firstColumn(firstK));
  state.markPending = true;
  s.hidePointer();
  s.prompts.showStatusMessage(MarkPrompt);
  return chooseSpan(s, state, cells, firstK);
}

// Second M: the pending link (the last entry) gets the line on the cursor
// row as its destination, and the page where marking began comes back.
NextStep completeMark(Session& s, AuthoringState& state) {
  Document& d = s.document;
  // A row below the end of the text (reached by a click) is no destination.
  if (s.cursorLine() > d.lineCount) return NextStep::commandLoopSecond();
  d.links.linkDestination[d.linkCount] = static_cast<std::int16_t>(s.cursorLine() - 1);
  state.markPending = false;
  s.statusText = s.normalStatusText;
  d.modified = true;
  d.topLine = state.savedTopLine;
  return NextStep::drawPage();
}

}  // namespace

NextStep markLink(Session& s, AuthoringState& state) {
  return state.markPending ? completeMark(s, state) : beginMark(s, state);
}

NextStep cancelMark(Session& s, AuthoringState& state) {
  Document& d = s.document;
  state.markPending = false;
  d.linkCount -= 1;
  s.statusText = s.normalStatusText;
  d.topLine = state.savedTopLine;
  return NextStep::drawPage();
}

NextStep unmarkLink(Session& s, AuthoringState& state) {
  Document& d = s.document;
  if (d.linkCount == 0) return NextStep::commandLoopSecond();
  const int found = linkUnderCursor(s, d.linkCount);
  if (found == 0) return NextStep::commandLoopSecond();
  if (state.markPending) {
    if (found == d.linkCount) return cancelMark(s, state);
    // The pending link stays the last entry, so that the second M still
    // finds it there: the last completed link fills the freed slot.
    copyEntry(d.links, d.linkCount - 1, found);
    copyEntry(d.links, d.linkCount, d.linkCount - 1);
  } else {
    copyEntry(d.links, d.linkCount, found);
  }
  d.linkCount -= 1;
  d.modified = true;
  return NextStep::drawPage();
}
