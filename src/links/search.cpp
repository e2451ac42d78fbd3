#include "links/search.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/console.h"
#include "document/case_blind_find.h"
#include "document/letter_case.h"
#include "screen/line_cells.h"
#include "screen/match_mark.h"
#include "screen/page_display.h"

namespace {

constexpr int StatusRow = 25;
// "Word or phrase to search for (default=" ... ")? " around the default.
constexpr int PromptWithDefaultLength = 41;
// The default is shown whole while the prompt leaves at least this many
// columns of its row to type a new text in; a longer one is shown cut.
constexpr int MinTypingRoom = 1;
constexpr int LongestShownDefault = Console::Columns - PromptWithDefaultLength - MinTypingRoom;

// The default as far as it fits, whole characters of the text's encoding.
void writeDefault(Session& s) {
  const LineCells cells(s.searchText, s.document.window.encoding());
  for (int k = 0; k < cells.count() && cells.lastColumn(k) <= LongestShownDefault; ++k) cells.writeHere(s.console, k);
}

void writePrompt(Session& s) {
  s.prompts.showStatusMessage("");
  s.console.moveTo(StatusRow, 1);
  s.console.setCursorVisible(true);
  s.colours.setPromptColours();
  s.console.write("Word or phrase to search for");
  if (!s.searchText.empty()) {
    s.console.write(" (default=");
    s.colours.setStatusColours();
    writeDefault(s);
    s.colours.setPromptColours();
    s.console.write(")");
  }
  s.console.write("? ");
  s.colours.setStatusColours();
}

// Asks until there is something to search for: the typed line as typed, or
// the default when Enter alone is pressed. False when Esc leaves the prompt.
bool askForSearchText(Session& s) {
  // Hides nest, so the pointer is hidden once however often the prompt comes.
  s.hidePointer();
  for (;;) {
    writePrompt(s);
    const bool utf8 = s.document.window.encoding() == TextEncoding::Utf8;
    bool lost = false;
    std::optional<std::string> typed =
        readTypedAnswer(s.console, LineEnd::StayOnRow, utf8 ? TypedForm::Utf8 : TypedForm::Cp437, &lost);
    if (!typed) return false;
    // A character that code page 437 does not have matches nothing: a line
    // feed, which no stored line holds, stands for it.
    if (lost) typed->push_back('\n');
    if (!typed->empty()) s.searchText = *typed;
    if (!s.searchText.empty()) return true;
  }
}

// Esc at the prompt: the page as it was, only the status row drawn again.
NextStep leavePrompt(Session& s) {
  s.prompts.showStatusMessage(s.statusText);
  s.showPointer();
  return NextStep::commandLoopFirst();
}

NextStep reloadThenScan(Session& s, int line, int savedTop);

// Nothing from `from` to the end of the text matched.
NextStep notFound(Session& s, int savedTop) {
  s.prompts.waitSpaceBar("String not found. ");
  s.document.topLine = savedTop;
  s.showPointer();
  return NextStep::drawPage();
}

// Scans lines `from` to the end of the text while they are in the window;
// the first line beyond it is left to a reload step.
NextStep scanFrom(Session& s, int from, int savedTop) {
  Document& d = s.document;
  for (int line = from; line <= d.lineCount; ++line) {
    if (line > d.window.lastLine() || line < d.window.firstLine()) {
      return NextStep::run([&s, line, savedTop] { return reloadThenScan(s, line, savedTop); });
    }
    const std::size_t at = findCaseBlind(d.window.windowLine(line), s.searchText);
    if (at != std::string_view::npos) {
      d.topLine = line - 1;
      // The prompt hid the pointer; the page draw hides it again and the
      // command loop shows it only once.
      s.showPointer();
      const std::size_t end = at + s.searchText.size();
      return drawPageThen(s, [&s, at, end] { markMatch(s, 1, at, end); });
    }
  }
  return notFound(s, savedTop);
}

// Refills the window so that it starts two lines before `line`, then scans
// on from there. "Searching." is written again for the case that an error
// message stood on the status row before this step was run again.
NextStep reloadThenScan(Session& s, int line, int savedTop) {
  Document& d = s.document;
  s.prompts.showStatusMessage("Searching.");
  d.topLine = d.window.capacity() / 2 + line - 3;
  if (int code = d.window.reloadWindow(s.files, d.textName, d.topLine, d.lineCount); code != 0) {
    d.topLine = savedTop;
    s.showPointer();
    return NextStep::failed(code);
  }
  d.topLine = line;
  return scanFrom(s, line, savedTop);
}

// The search from the line after the cursor's, once there is a text.
NextStep searchOn(Session& s) {
  s.searchText = upperLetters(s.searchText);
  const int start = s.cursorLine() + 1;
  s.prompts.showStatusMessage("Searching.");
  const int savedTop = s.document.topLine;
  return NextStep::run([&s, start, savedTop] { return scanFrom(s, start, savedTop); });
}

}  // namespace

NextStep findText(Session& s) {
  if (!askForSearchText(s)) return leavePrompt(s);
  return searchOn(s);
}

NextStep findNext(Session& s) {
  if (s.searchText.empty()) return findText(s);
  // As the prompt does, so that the search shows the pointer once again.
  s.hidePointer();
  return searchOn(s);
}
