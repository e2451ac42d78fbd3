/*
 * Draws stored lines on text rows 1 to 24, row r showing line topLine + r. The text goes down
 * first in normal colours, and the link words are then written over it in theirs. drawPage clears
 * the screen, sets the full range of rows and hands over to drawRows, which brings the window to
 * the page when needed; a scroll asks for a single row through the same range. drawCells repaints
 * part of a row, working out the colours again from the link table.
 */
#include "screen/page_display.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "document/document.h"
#include "screen/line_cells.h"

namespace {

constexpr char FormFeed = 12;

// What a row shows of a stored line: at most the 80 columns of the row, form
// feeds as blanks.
std::string rowText(std::string_view line) {
  std::string text(line.substr(0, Console::Columns));
  std::replace(text.begin(), text.end(), FormFeed, ' ');
  return text;
}

// Draws the link words of line L on row r over the row's text.
void drawLinkWords(Session& s, int line, int row, std::string_view text) {
  const Document& d = s.document;
  const int length = std::min<int>(static_cast<int>(text.size()), Console::Columns);
  for (int j = 1; j <= d.linkCount; ++j) {
    if (d.links.linkLine[j] != line) continue;
    s.colours.setLinkColours();
    const int first = std::max<int>(d.links.linkFirstColumn[j], 1);
    // Both ends are clipped, first to at least 1 and last to the text's length, so text[c - 1]
    // stays inside the line whatever span the table holds.
    const int last = std::min<int>(d.links.linkLastColumn[j], length);
    for (int c = first; c <= last; ++c) {
      s.console.moveTo(row, c);
      char ch = text[c - 1] == FormFeed ? ' ' : text[c - 1];
      s.console.write(std::string_view(&ch, 1));
    }
    s.colours.setNormalColours();
  }
}

// A UTF-8 line: its characters in their cells, then its link words over
// them, whole characters each.
void drawUtf8Line(Session& s, int line, int row, std::string_view stored) {
  const Document& d = s.document;
  const LineCells cells(stored, TextEncoding::Utf8);
  cells.writeRow(s.console, row);
  for (int j = 1; j <= d.linkCount; ++j) {
    if (d.links.linkLine[j] != line) continue;
    s.colours.setLinkColours();
    for (int k = 0; k < cells.count() && cells.firstColumn(k) <= Console::Columns; ++k) {
      // Any overlap counts: a character in columns 4 and 5 is drawn whole in link colours even
      // when the link starts in column 5.
      if (cells.lastColumn(k) >= d.links.linkFirstColumn[j] && cells.firstColumn(k) <= d.links.linkLastColumn[j])
        cells.write(s.console, row, k);
    }
    s.colours.setNormalColours();
  }
}

// Whether a character standing in columns first to last of a line is part
// of one of its link words.
bool inLinkWord(const Document& d, int line, int first, int last) {
  for (int j = 1; j <= d.linkCount; ++j) {
    if (d.links.linkLine[j] == line && last >= d.links.linkFirstColumn[j] && first <= d.links.linkLastColumn[j])
      return true;
  }
  return false;
}

}  // namespace

void drawCells(Session& s, int row, int firstColumn, int lastColumn, bool reversed) {
  const Document& d = s.document;
  const int line = d.topLine + row;
  if (line < 1 || line > d.lineCount) return;
  const ColourScheme& scheme = s.colours.scheme;
  const LineCells cells(d.window.windowLine(line), d.window.encoding());
  for (int k = 0; k < cells.count() && cells.firstColumn(k) <= Console::Columns; ++k) {
    // A character partly inside the range is redrawn whole, since half of it cannot be written.
    if (cells.lastColumn(k) < firstColumn || cells.firstColumn(k) > lastColumn) continue;
    const bool link = inLinkWord(d, line, cells.firstColumn(k), cells.lastColumn(k));
    const int foreground = link ? scheme.linkForeground : scheme.normalForeground;
    const int background = link ? scheme.linkBackground : scheme.normalBackground;
    if (reversed) s.colours.setReversed(foreground, background);
    else s.colours.set(foreground, background);
    cells.write(s.console, row, k);
  }
  s.colours.setNormalColours();
}

NextStep drawPage(Session& s) {
  s.hidePointer();
  s.colours.setNormalColours();
  s.console.clear();
  // The cursor goes home on every page draw; a caller that wants it elsewhere sets it afterwards,
  // through drawPageThen.
  s.cursorRow = 1;
  s.cursorColumn = 1;
  s.firstDrawRow = 1;
  s.lastDrawRow = 24;
  return drawRows(s);
}

NextStep drawRows(Session& s) {
  Document& d = s.document;
  // The reload comes before any row is drawn and before the range is reset, so a repeated step
  // after a failure still has the same rows to fill.
  if (d.window.needsReload(d.topLine, s.lastDrawRow, d.lineCount)) {
    int code = d.window.reloadWindow(s.files, d.textName, d.topLine, d.lineCount);
    if (code != 0) return NextStep::failed(code);
  }
  const bool reading = s.variant == Variant::Reading;
  for (int r = s.firstDrawRow; r <= s.lastDrawRow; ++r) {
    const int line = d.topLine + r;
    // Rows below the last line need no writing, as drawPage has already cleared them.
    if (line > d.lineCount) break;
    if (reading) s.console.setCursorVisible(false);
    const std::string_view stored = d.window.windowLine(line);
    if (d.window.encoding() == TextEncoding::Utf8) {
      drawUtf8Line(s, line, r, stored);
      continue;
    }
    s.console.moveTo(r, 1);
    s.console.write(rowText(stored));
    drawLinkWords(s, line, r, stored);
  }
  if (reading) s.console.setCursorVisible(true);
  // A full draw also restores the status message. A partial range serves for one draw and is then
  // widened to the whole page again.
  if (s.firstDrawRow == 1 && s.lastDrawRow == 24) {
    s.prompts.showStatusMessage(s.statusText);
  } else {
    s.firstDrawRow = 1;
    s.lastDrawRow = 24;
  }
  return NextStep::commandLoopFirst();
}

NextStep drawPageThen(Session& s, std::function<void()> after) {
  return NextStep::run([&s, after = std::move(after)] {
    NextStep next = drawPage(s);
    // Runs only after a draw that succeeded, and before the command loop places the cursor, so a
    // cursor position set here replaces the home position from drawPage.
    if (next.kind == StepKind::CommandLoopFirst) after();
    return next;
  });
}
