#include "screen/link_stops.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "screen/line_cells.h"
#include "screen/page_display.h"

namespace {

constexpr int TextRows = 24;

// A link as a place the cursor can stand on.
struct Stop {
  int line;
  int firstColumn;  // as the table holds it: the order
  int entry;
  // The cell the cursor goes to; a span starting left of column 1 starts
  // there on the screen.
  int column() const { return std::max(firstColumn, 1); }
};

// The links whose line is in the text and whose first column is on the
// screen, in the order line, first column, entry.
std::vector<Stop> stopsInOrder(const Document& d) {
  std::vector<Stop> stops;
  const int count = std::min(d.linkCount, LinkTable::Capacity);
  for (int j = 1; j <= count; ++j) {
    const int line = d.links.linkLine[j];
    const int first = d.links.linkFirstColumn[j];
    if (line < 1 || line > d.lineCount || first > Console::Columns) continue;
    stops.push_back({line, first, j});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return std::tie(a.line, a.firstColumn, a.entry) < std::tie(b.line, b.firstColumn, b.entry);
  });
  return stops;
}

// Whether a stop lies after the cell (or before it, going backward).
bool beyond(const Stop& stop, int line, int column, TabDirection direction) {
  const auto at = std::make_tuple(stop.line, stop.column());
  const auto cursor = std::make_tuple(line, column);
  return direction == TabDirection::Forward ? at > cursor : at < cursor;
}

bool onPage(const Document& d, int line) { return line > d.topLine && line <= d.topLine + TextRows; }

// Whether the stop's line reaches its first column. A line outside the
// window is read in first, the window then standing around the page that
// shows it on row 1. 0 or the code of a failed reload.
int startsOnItsLine(Session& s, const Stop& stop, bool& starts) {
  Document& d = s.document;
  if (stop.line < d.window.firstLine() || stop.line > d.window.lastLine()) {
    if (const int code = d.window.reloadWindow(s.files, d.textName, stop.line - 1, d.lineCount); code != 0)
      return code;
  }
  starts = stop.column() <= LineCells(d.window.windowLine(stop.line), d.window.encoding()).cells();
  return 0;
}

// The lines looked at may have moved the window away from the page shown:
// it is brought back so that the page's link words can be followed. 0 or
// the code of a failed reload.
int windowOnPage(Session& s) {
  Document& d = s.document;
  const int first = d.topLine + 1;
  const int last = std::min(d.topLine + TextRows, d.lineCount);
  if (first >= d.window.firstLine() && last <= d.window.lastLine()) return 0;
  return d.window.reloadWindow(s.files, d.textName, d.topLine, d.lineCount);
}

NextStep moveTo(Session& s, const Stop& stop) {
  Document& d = s.document;
  if (onPage(d, stop.line)) {
    if (const int code = windowOnPage(s); code != 0) return NextStep::failed(code);
    s.cursorRow = stop.line - d.topLine;
    s.cursorColumn = stop.column();
    return NextStep::commandLoopFirst();
  }
  d.topLine = stop.line - 1;
  const int column = stop.column();
  return drawPageThen(s, [&s, column] { s.cursorColumn = column; });
}

NextStep noStop(Session& s) {
  if (const int code = windowOnPage(s); code != 0) return NextStep::failed(code);
  s.console.beep();
  return NextStep::commandLoopSecond();
}

}  // namespace

NextStep tabToLink(Session& s, TabDirection direction) {
  std::vector<Stop> stops = stopsInOrder(s.document);
  if (direction == TabDirection::Backward) std::reverse(stops.begin(), stops.end());
  const int line = s.cursorLine();
  for (const Stop& stop : stops) {
    if (!beyond(stop, line, s.cursorColumn, direction)) continue;
    bool starts = false;
    if (const int code = startsOnItsLine(s, stop, starts); code != 0) return NextStep::failed(code);
    if (starts) return moveTo(s, stop);
  }
  return noStop(s);
}
