/*
 * Turns a range of bytes into columns, redraws those cells reversed and keeps the row and columns
 * in the session, from which unmarking draws them back. A row of 0 stands for no mark.
 */
#include "screen/match_mark.h"

#include <algorithm>

#include "screen/line_cells.h"
#include "screen/page_display.h"

namespace {

void backToCursor(Session& s) {
  s.console.moveTo(s.cursorRow, s.cursorColumn);
}

}  // namespace

void markMatch(Session& s, int row, std::size_t firstByte, std::size_t endByte) {
  s.matchMark = {};
  const Document& d = s.document;
  const int line = d.topLine + row;
  if (endByte <= firstByte || line < 1 || line > d.lineCount) return;
  const LineCells cells(d.window.windowLine(line), d.window.encoding());
  const int first = cells.holding(firstByte);
  const int last = cells.holding(endByte - 1);
  if (first < 0 || last < first) return;
  const int firstColumn = cells.firstColumn(first);
  const int lastColumn = std::min(cells.lastColumn(last), static_cast<int>(Console::Columns));
  // A match that begins past column 80 has its last column clipped to 80, and so leaves no mark.
  if (firstColumn > lastColumn) return;
  s.hidePointer();
  drawCells(s, row, firstColumn, lastColumn, true);
  s.matchMark = {row, firstColumn, lastColumn};
  backToCursor(s);
}

void unmarkMatch(Session& s) {
  if (s.matchMark.row == 0) return;
  const Session::MatchMark mark = s.matchMark;
  s.matchMark = {};
  s.hidePointer();
  // drawCells finds the line as topLine + row, so the mark must be removed before topLine changes.
  drawCells(s, mark.row, mark.firstColumn, mark.lastColumn, false);
  backToCursor(s);
}
