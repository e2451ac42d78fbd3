/*
 * Keeps a grid of cells and a print position, both counted from 1 while the arrays count from 0.
 * Written characters go through nextCell, which carries out a pending wrap and prepares the cell,
 * then advance, which steps on or leaves a new wrap pending. Glyphs sit in a separate vector whose
 * entries count only where the cell's hasGlyph is set, so blanking a cell needs just the flag
 * cleared, while moving a row must move both. Code that changes cells marks their rows in dirty_,
 * which takeDirty hands over and resets.
 */
#include "console/text_grid.h"

#include <algorithm>

TextGrid::TextGrid() { blankAll(); }

void TextGrid::setColours(int foreground, int background) {
  // Five bits are kept because 16 to 31 mean a blinking colour: nextCell stores 20 as colour 4
  // with blink set.
  foreground_ = foreground & 31;
  background_ = background & 15;
}

namespace {

constexpr std::size_t glyphIndex(int row, int column) {
  return static_cast<std::size_t>(row - 1) * Console::Columns + static_cast<std::size_t>(column - 1);
}

}  // namespace

void TextGrid::readInto(Cell& out, int row, int column) const {
  const StoredCell& s = rows_[row - 1][column - 1];
  out.character = s.character;
  out.foreground = s.foreground;
  out.background = s.background;
  out.blink = s.blink;
  out.rightHalf = s.rightHalf;
  // glyphs_ may still be empty, so it is read only behind the flag.
  if (s.hasGlyph) out.glyph = glyphAt(row, column);
}

TextGrid::Cell TextGrid::cell(int row, int column) const {
  Cell c;
  readInto(c, row, column);
  return c;
}

TextGrid::Row TextGrid::row(int row) const {
  // Filled in place: a screen is 2,000 cells, painted whole at every page.
  Row cells;
  for (int c = 1; c <= Console::Columns; ++c) readInto(cells[c - 1], row, c);
  return cells;
}

const Glyph& TextGrid::glyphAt(int row, int column) const { return glyphs_[glyphIndex(row, column)]; }

void TextGrid::setGlyph(int row, int column, const Glyph& glyph) {
  StoredCell& c = rows_[row - 1][column - 1];
  // A default glyph clears the flag and leaves any old entry in glyphs_, where it is no longer
  // looked at.
  c.hasGlyph = !(glyph == Glyph{});
  if (!c.hasGlyph) return;
  // Sized once for the whole screen: the last index is 24 * 80 + 79 = 1999, so 2000 entries.
  if (glyphs_.empty()) glyphs_.resize(glyphIndex(Console::Rows, Console::Columns) + 1);
  glyphs_[glyphIndex(row, column)] = glyph;
}

void TextGrid::copyRow(int from, int to) {
  rows_[to - 1] = rows_[from - 1];
  // Marks nothing dirty; the scrolling callers do that for the whole range.
  if (glyphs_.empty()) return;
  std::copy_n(glyphs_.begin() + static_cast<std::ptrdiff_t>(glyphIndex(from, 1)), Console::Columns,
              glyphs_.begin() + static_cast<std::ptrdiff_t>(glyphIndex(to, 1)));
}

TextGrid::StoredCell TextGrid::blankFor(int foreground, int background) const {
  StoredCell c;
  c.foreground = static_cast<std::uint8_t>(foreground & 15);
  c.background = static_cast<std::uint8_t>(background & 15);
  return c;
}

void TextGrid::blankAll() {
  for (auto& r : rows_) r.fill(StoredCell{});
  row_ = 1;
  column_ = 1;
  wrapPending_ = false;
  dirty_.set();
}

void TextGrid::clear() {
  const StoredCell blank = blankFor(foreground_, background_);
  // Rows below the output window keep their content.
  for (int r = 1; r <= windowLastRow_; ++r) {
    rows_[r - 1].fill(blank);
    dirty_.set(r - 1);
  }
  row_ = 1;
  column_ = 1;
  wrapPending_ = false;
}

void TextGrid::moveTo(int row, int column) {
  row_ = row < 1 ? 1 : row > Console::Rows ? Console::Rows : row;
  column_ = column < 1 ? 1 : column > Console::Columns ? Console::Columns : column;
  wrapPending_ = false;
}

TextGrid::StoredCell& TextGrid::nextCell() {
  if (wrapPending_) {
    wrapPending_ = false;
    if (row_ <= windowLastRow_) endLine();
    else column_ = 1;  // a row below the output window never scrolls
  }
  // Comes after the wrap, when row_ and column_ name the cell really overwritten, and before the
  // flags it reads are reset.
  splitWide(row_, column_);
  StoredCell& c = rows_[row_ - 1][column_ - 1];
  c.foreground = static_cast<std::uint8_t>(foreground_ & 15);
  c.background = static_cast<std::uint8_t>(background_);
  c.blink = foreground_ >= 16;
  c.hasGlyph = false;
  c.rightHalf = false;
  dirty_.set(row_ - 1);
  return c;
}

void TextGrid::advance() {
  // The wrap waits for the next character, so that filling the last row
  // to its end does not scroll.
  if (column_ < Console::Columns) ++column_;
  else wrapPending_ = true;
}

void TextGrid::splitWide(int row, int column) {
  StoredRow& r = rows_[row - 1];
  const StoredCell& c = r[column - 1];
  // With column counted from 1, r[column - 2] is the left neighbour and r[column] the right one.
  if (c.rightHalf && column > 1) {
    r[column - 2].hasGlyph = false;
    r[column - 2].character = ' ';
  } else if (c.hasGlyph && glyphAt(row, column).width == 2 && column < Console::Columns) {
    r[column].rightHalf = false;
    r[column].character = ' ';
  }
}

void TextGrid::write(std::string_view text) {
  for (unsigned char ch : text) {
    nextCell().character = ch;
    advance();
  }
}

void TextGrid::writeGlyph(const Glyph& glyph) {
  StoredCell& first = nextCell();
  // The glyph is dropped here, not carried to the next row; the wrap is left pending as after any
  // character in column 80.
  if (glyph.width == 2 && column_ == Console::Columns) {
    first.character = ' ';
    advance();
    return;
  }
  first.character = '?';
  setGlyph(row_, column_, glyph);
  advance();
  if (glyph.width != 2) return;
  // Column 80 was ruled out above, so no wrap is pending here and both halves land on the same
  // row.
  StoredCell& second = nextCell();
  second.character = ' ';
  second.rightHalf = true;
  advance();
}

// On a row below the output window only the column goes back to 1.
void TextGrid::endLine() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ < windowLastRow_) ++row_;
  else if (row_ == windowLastRow_) scrollUp(1, windowLastRow_, blankFor(foreground_, background_));
}

void TextGrid::scrollUp(int firstRow, int lastRow, const StoredCell& blank) {
  // Top to bottom, so that each row is copied before it is overwritten.
  for (int r = firstRow; r < lastRow; ++r) copyRow(r + 1, r);
  rows_[lastRow - 1].fill(blank);
  for (int r = firstRow; r <= lastRow; ++r) dirty_.set(r - 1);
}

void TextGrid::scrollText(Console::Scroll direction, int attribute) {
  // The low four bits are the foreground, the next four the background: 0x1F blanks in 15 on 1.
  const StoredCell blank = blankFor(attribute & 15, (attribute >> 4) & 15);
  // Covers rows 1 to 24 whatever the output window is, and leaves the print position alone.
  if (direction == Console::Scroll::Up) {
    scrollUp(1, 24, blank);
    return;
  }
  // Bottom to top here, or row 1 would be copied into all the rows below.
  for (int r = 24; r > 1; --r) copyRow(r - 1, r);
  rows_[0].fill(blank);
  for (int r = 0; r < 24; ++r) dirty_.set(r);
}

void TextGrid::clearRow(int row, int attribute) {
  if (row < 1 || row > Console::Rows) return;
  rows_[row - 1].fill(blankFor(attribute & 15, (attribute >> 4) & 15));
  dirty_.set(row - 1);
}

std::bitset<Console::Rows> TextGrid::takeDirty() {
  auto d = dirty_;
  dirty_.reset();
  return d;
}
