#include "console/terminal/screen_painter.h"

#include <algorithm>

#include "console/char_cells.h"
#include "console/terminal/colour_mapping.h"

namespace {

// The blanks around and under the screen: light grey on black.
constexpr int BlankForeground = 7;
constexpr int BlankBackground = 0;

}  // namespace

ScreenPainter::ScreenPainter(const TerminalStrings& strings, const Cp437Glyphs& glyphs, const LineDrawings& lines,
                             bool utf8, int colours)
    : strings_(strings), glyphs_(glyphs), lines_(lines), utf8_(utf8), colours_(colours) {
  out_.reserve(8192);
}

void ScreenPainter::forget() {
  forgotten_ = true;
  shown_.forget();
  row_ = column_ = -1;
  cursorVisible_ = -1;
}

void ScreenPainter::setSize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
}

void ScreenPainter::clearIfForgotten() {
  if (!forgotten_) return;
  forgotten_ = false;
  strings_.plain(out_);
  look_ = Look{};
  lineDrawing_ = false;
  // A terminal that erases in colour is cleared black, every cell then a
  // blank of the screen's own; any other in its own colours, as it would
  // otherwise keep the last ones.
  const bool erasesBlack = colours_ >= 8 && strings_.erasesInColour();
  if (erasesBlack) setLook(blankLook());
  strings_.clear(out_);
  row_ = column_ = 0;
  clearedToBlanks_ = erasesBlack || colours_ < 8;
  if (clearedToBlanks_) {
    // Black, or without colours the terminal's own blank, is the screen's.
    shown_.assumeBlank(BlankBackground);
    return;
  }
  // The blanks outside the screen keep light grey on black.
  for (int r = 0; r < rows_; ++r) blanks(r, r < Console::Rows ? Console::Columns : 0, columns_ - 1);
}

void ScreenPainter::blankAll() {
  forget();
  clearIfForgotten();
  if (clearedToBlanks_) return;
  // The screen's own cells, as far as a smaller terminal has them.
  for (int r = 0; r < Console::Rows && r < rows_; ++r) blanks(r, 0, std::min(Console::Columns, columns_) - 1);
}

void ScreenPainter::blanks(int row, int first, int last) {
  if (first > last) return;
  if (row == rows_ - 1 && last == columns_ - 1 && strings_.cornerScrolls()) --last;
  moveTo(row, first);
  setLook(blankLook());
  setLineDrawing(false);
  out_.append(static_cast<size_t>(last - first + 1), ' ');
  advance(last - first + 1);
}

ScreenPainter::Look ScreenPainter::blankLook() const {
  Look look;
  if (colours_ >= 8) {
    look.foreground = BlankForeground;
    look.background = BlankBackground;
  }
  return look;
}

ScreenPainter::CellLook ScreenPainter::lookOf(const TextGrid::Cell& cell) {
  // Neighbouring cells mostly share their colours.
  const int key = lookKey(cell);
  if (key != lastLookKey_) {
    lastLook_ = newLook(cell);
    lastLookKey_ = key;
  }
  return lastLook_;
}

ScreenPainter::CellLook ScreenPainter::newLook(const TextGrid::Cell& cell) const {
  TerminalStyle style = terminalStyle(cell.foreground, cell.background, cell.blink, colours_);
  CellLook cellLook;
  cellLook.look.bold = style.bold;
  cellLook.look.blink = style.blink;
  cellLook.look.reverse = style.reverse;
  // Text in its background's colour cannot be seen: it shows as a blank.
  if (style.foreground >= 0 && style.foreground == style.background) {
    style.foreground = style.background == 7 ? 0 : 7;
    cellLook.blank = true;
  }
  cellLook.look.foreground = style.foreground;
  cellLook.look.background = style.background;
  return cellLook;
}

void ScreenPainter::setLook(const Look& look) {
  if (look == look_) return;
  const bool attributesChange = look.bold != look_.bold || look.blink != look_.blink || look.reverse != look_.reverse;
  if (attributesChange) {
    // Attributes only come off all together, colours and line drawing with
    // them.
    strings_.plain(out_);
    look_ = Look{};
    lineDrawing_ = false;
    if (look.bold) strings_.bold(out_);
    if (look.blink) strings_.blink(out_);
    if (look.reverse) strings_.reverse(out_);
    look_.bold = look.bold;
    look_.blink = look.blink;
    look_.reverse = look.reverse;
  }
  if (look.foreground >= 0 && look.foreground != look_.foreground) strings_.foreground(out_, look.foreground);
  if (look.background >= 0 && look.background != look_.background) strings_.background(out_, look.background);
  look_ = look;
}

void ScreenPainter::setLineDrawing(bool on) {
  if (on == lineDrawing_) return;
  strings_.lineDrawing(out_, on);
  lineDrawing_ = on;
}

void ScreenPainter::moveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  strings_.moveTo(out_, row, column);
  row_ = row;
  column_ = column;
}

void ScreenPainter::advance(int width) {
  column_ += width;
  // At the last column the terminal waits to wrap, or has wrapped: either
  // way the next character needs a move.
  if (column_ >= columns_) row_ = column_ = -1;
}

void ScreenPainter::paint(const TextGrid& grid, std::bitset<Console::Rows> rows) {
  clearIfForgotten();
  ShownCells::Run runs[ShownCells::MaxRuns];
  for (int r = 1; r <= Console::Rows && r <= rows_; ++r) {
    if (!rows.test(r - 1)) continue;
    const TextGrid::Row& row = grid.row(r);
    int n = shown_.changes(r, row, runs);
    for (int i = 0; i < n; ++i) paintRun(r - 1, row, runs[i].first, runs[i].count);
  }
}

int ScreenPainter::blankTail(const TextGrid::Row& cells, int first, int end) {
  if (end != Console::Columns || colours_ < 8 || !strings_.canEraseToEnd()) return end;
  int tail = end;
  while (tail > first) {
    const TextGrid::Cell& cell = cells[tail - 1];
    const CellLook cellLook = lookOf(cell);
    const bool blank = cellLook.blank || (cell.character == ' ' && cell.glyph.empty() && !cell.rightHalf);
    if (!blank || cellLook.look.background != BlankBackground || cellLook.look.reverse) break;
    --tail;
  }
  // A few blanks cost less as themselves than as an erase.
  return end - tail >= 4 ? tail : end;
}

void ScreenPainter::paintRun(int row, const TextGrid::Row& cells, int first, int count) {
  const int end = first + count;
  const int tail = blankTail(cells, first, end);
  if (tail < end) {
    paintRun(row, cells, first, tail - first);
    // Blanks on black to the end of the row are erased, as the terminal's
    // own empty cells: what is copied from the screen has no trailing
    // blanks. On a larger terminal the erase goes on over the blanks
    // outside the screen, black as well.
    moveTo(row, tail);
    if (look_.background != BlankBackground || look_.reverse) setLook(blankLook());
    setLineDrawing(false);
    strings_.eraseToEnd(out_);
    return;
  }
  for (int c = first; c < end;) {
    // Most cells are plain ASCII in the colours in force, with the cursor
    // already on them: a stretch of them is its own bytes (short of the
    // terminal's last column, after which the cursor is not known).
    if (row == row_ && c == column_ && plainAscii(cells[c]) && sameLookAsLast(cells[c]) && !lastLook_.blank) {
      char text[Console::Columns];
      int n = 0;
      for (const int limit = std::min(end, columns_ - 1);
           c < limit && plainAscii(cells[c]) && lookKey(cells[c]) == lastLookKey_; ++c)
        text[n++] = static_cast<char>(cells[c].character);
      if (n > 0) {
        out_.append(text, static_cast<std::size_t>(n));
        column_ += n;
        continue;
      }
    }
    // A wide character's right half is painted with its left half, on a
    // terminal that shows it wide.
    if (!(cells[c].rightHalf && utf8_)) paintCell(row, c, cells[c], c > 0 ? &cells[c - 1] : nullptr);
    ++c;
  }
}

bool ScreenPainter::plainAscii(const TextGrid::Cell& cell) {
  return cell.character >= 0x20 && cell.character <= 0x7E && cell.glyph.empty() && !cell.rightHalf;
}

bool ScreenPainter::sameLookAsLast(const TextGrid::Cell& cell) const {
  return !lineDrawing_ && lookKey(cell) == lastLookKey_ && lastLook_.look == look_;
}

int ScreenPainter::lookKey(const TextGrid::Cell& cell) {
  return cell.foreground | cell.background << 8 | (cell.blink ? 1 << 16 : 0);
}

void ScreenPainter::paintCell(int row, int column, const TextGrid::Cell& cell, const TextGrid::Cell* left) {
  if (row == rows_ - 1 && column == columns_ - 1 && strings_.cornerScrolls()) {
    paintCorner(row, column, cell, left);
    return;
  }
  paintAt(row, column, cell, left);
}

void ScreenPainter::paintCorner(int row, int column, const TextGrid::Cell& cell, const TextGrid::Cell* left) {
  // Both cells one column wide, whatever the terminal: only then does the
  // insert put each where it belongs.
  auto single = [](const TextGrid::Cell& c) { return c.glyph.empty() && !c.rightHalf; };
  if (left == nullptr || column < 1 || !single(cell) || !single(*left)) return;
  std::string insert;
  if (!strings_.insertBlank(insert)) return;
  paintAt(row, column - 1, cell, nullptr);
  moveTo(row, column - 1);
  out_ += insert;
  paintAt(row, column - 1, *left, nullptr);
}

void ScreenPainter::paintAt(int row, int column, const TextGrid::Cell& cell, const TextGrid::Cell* left) {
  CellLook cellLook = lookOf(cell);
  text_.clear();
  bool inSet = false;
  if (cellLook.blank) text_.push_back(' ');
  else inSet = cellText(cell, left, text_);
  moveTo(row, column);
  setLook(cellLook.look);
  setLineDrawing(inSet);
  out_ += text_;
  if (!cell.glyph.empty() && utf8_) {
    // How wide the terminal shows a character from outside code page 437
    // is its own affair: the next cell is placed afresh.
    row_ = column_ = -1;
    return;
  }
  advance(1);
}

bool ScreenPainter::cellText(const TextGrid::Cell& cell, const TextGrid::Cell* left, std::string& text) const {
  if (!cell.glyph.empty() || (cell.rightHalf && !utf8_)) {
    // Without wide characters the right half shows its own stand-in.
    const Glyph& glyph = cell.rightHalf && left != nullptr ? left->glyph : cell.glyph;
    if (!utf8_) {
      text.push_back(glyph.empty() ? ' ' : unicode::plainStandIn(glyph.codePoints[0]));
      return false;
    }
    for (int i = 0; i < glyph.count; ++i) appendUtf8(text, glyph.codePoints[i]);
    return false;
  }
  if (utf8_) {
    appendUtf8(text, glyphs_.unicode(cell.character));
    return false;
  }
  Cp437Glyphs::Fallback f = glyphs_.fallback(cell.character);
  const LineDrawing& line = lines_[static_cast<size_t>(f.symbol)];
  if (f.symbol != Cp437Glyphs::LineSymbol::None && line.character != 0) {
    text.push_back(line.character);
    return line.inSet;
  }
  text.push_back(f.plain);
  return false;
}

void ScreenPainter::write(int row, int column, std::string_view text) {
  clearIfForgotten();
  moveTo(row, column);
  setLook(blankLook());
  setLineDrawing(false);
  out_.append(text);
  advance(static_cast<int>(text.size()));
}

void ScreenPainter::placeCursor(int row, int column) { moveTo(row - 1, column - 1); }

void ScreenPainter::showCursor(bool visible) {
  if (cursorVisible_ == static_cast<int>(visible)) return;
  strings_.cursorVisible(out_, visible);
  cursorVisible_ = visible;
}

void ScreenPainter::release() {
  strings_.plain(out_);
  if (cursorVisible_ != 1) strings_.cursorVisible(out_, true);
  forget();
}
