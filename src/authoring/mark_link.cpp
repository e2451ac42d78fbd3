#include "authoring/mark_link.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "links/follow_link.h"

namespace {

const std::string MarkPrompt = "Use cursor key to mark, then press ENTER.";
const std::string DestinationPrompt = "Move cursor to destination line and press <M>.";

constexpr char FormFeed = 12;

// The source line on the cursor row; nullptr when the row shows no line.
const std::string* lineOnCursorRow(const Session& s) {
  const int line = s.cursorLine();
  if (line < 1 || line > s.document.lineCount) return nullptr;
  return &s.document.window.windowLine(line);
}

// How many columns of a line the row shows.
int shownLength(const std::string& text) {
  return std::min<int>(static_cast<int>(text.size()), Console::Columns);
}

// Whether a link other than the one being marked covers a column of the
// cursor's line.
bool otherLinkCovers(const Session& s, int column) {
  const LinkTable& t = s.document.links;
  const int line = s.cursorLine();
  for (int i = 1; i < s.document.linkCount; ++i) {
    if (t.linkLine[i] == line && t.linkFirstColumn[i] <= column && column <= t.linkLastColumn[i])
      return true;
  }
  return false;
}

// Writes the character at a column of the line on the cursor row in the
// colours already set; form feeds show as blanks, as on the page.
void writeCharacter(Session& s, const std::string& text, int column) {
  const char ch = text[column - 1] == FormFeed ? ' ' : text[column - 1];
  s.console.moveTo(s.cursorRow, column);
  s.console.write(std::string_view(&ch, 1));
}

// Gives a column back its look on the page: the link colours when another
// link word covers it, else the normal colours. Leaves the normal colours.
void restoreCharacter(Session& s, const std::string& text, int column) {
  if (otherLinkCovers(s, column)) s.colours.setLinkColours();
  else s.colours.setNormalColours();
  writeCharacter(s, text, column);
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
NextStep dropSpan(Session& s, AuthoringState& state, const std::string& text) {
  Document& d = s.document;
  const int first = d.links.linkFirstColumn[d.linkCount];
  const int last = d.links.linkLastColumn[d.linkCount];
  for (int c = first; c <= last; ++c) restoreCharacter(s, text, c);
  d.linkCount -= 1;
  state.markPending = false;
  s.cursorColumn = first;
  s.statusText = s.normalStatusText;
  s.prompts.showStatusMessage(s.statusText);
  return NextStep::commandLoopFirst();
}

// The span loop: the span grows and shrinks to the right of its first
// column until Enter accepts it or Esc drops it. Only the keyboard is read.
NextStep chooseSpan(Session& s, AuthoringState& state, const std::string& text) {
  Document& d = s.document;
  const int entry = d.linkCount;
  const int first = d.links.linkFirstColumn[entry];
  const int length = shownLength(text);
  int& c = s.cursorColumn;
  for (;;) {
    d.links.linkLastColumn[entry] = static_cast<std::int16_t>(c);
    s.colours.setLinkColours();
    writeCharacter(s, text, c);
    s.console.moveTo(s.cursorRow, c);
    s.console.setCursor(true, Console::BlockCursor);
    for (bool moved = false; !moved;) {
      switch (waitKey(s.console)) {
        case Key::Right:
          if (c < length) {
            c += 1;
            moved = true;
          }
          break;
        case Key::Left:
          if (first < c) {
            restoreCharacter(s, text, c);
            c -= 1;
            moved = true;
          }
          break;
        case Key::Esc:
          return dropSpan(s, state, text);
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
  const std::string* text = lineOnCursorRow(s);
  if (text == nullptr || s.cursorColumn > shownLength(*text)) return NextStep::commandLoopSecond();
  if (d.linkCount >= LinkTable::Capacity) {
    s.console.beep();
    return NextStep::commandLoopSecond();
  }
  state.savedTopLine = d.topLine;
  d.linkCount += 1;
  d.links.linkLine[d.linkCount] = static_cast<std::int16_t>(s.cursorLine());
  d.links.linkFirstColumn[d.linkCount] = static_cast<std::int16_t>(s.cursorColumn);
  state.markPending = true;
  s.hidePointer();
  s.prompts.showStatusMessage(MarkPrompt);
  return chooseSpan(s, state, *text);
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
