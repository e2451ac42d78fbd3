#include "console/text_grid.h"

TextGrid::TextGrid() { blankAll(); }

void TextGrid::setColours(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 15;
}

TextGrid::Cell TextGrid::blankFor(int foreground, int background) const {
  Cell c;
  c.foreground = static_cast<std::uint8_t>(foreground & 15);
  c.background = static_cast<std::uint8_t>(background & 15);
  return c;
}

void TextGrid::blankAll() {
  for (auto& r : rows_) r.fill(Cell{});
  row_ = 1;
  column_ = 1;
  wrapPending_ = false;
  dirty_.set();
}

void TextGrid::clear() {
  Cell blank = blankFor(foreground_, background_);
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

TextGrid::Cell& TextGrid::nextCell() {
  if (wrapPending_) {
    wrapPending_ = false;
    if (row_ <= windowLastRow_) endLine();
    else column_ = 1;  // a row below the output window never scrolls
  }
  splitWide(row_, column_);
  Cell& c = rows_[row_ - 1][column_ - 1];
  c.foreground = static_cast<std::uint8_t>(foreground_ & 15);
  c.background = static_cast<std::uint8_t>(background_);
  c.blink = foreground_ >= 16;
  c.glyph = Glyph{};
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
  Row& r = rows_[row - 1];
  Cell& c = r[column - 1];
  if (c.rightHalf && column > 1) {
    r[column - 2].glyph = Glyph{};
    r[column - 2].character = ' ';
  } else if (c.glyph.width == 2 && column < Console::Columns) {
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
  Cell& first = nextCell();
  if (glyph.width == 2 && column_ == Console::Columns) {
    first.character = ' ';
    advance();
    return;
  }
  first.character = '?';
  first.glyph = glyph;
  advance();
  if (glyph.width != 2) return;
  Cell& second = nextCell();
  second.character = ' ';
  second.rightHalf = true;
  advance();
}

void TextGrid::endLine() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ < windowLastRow_) ++row_;
  else if (row_ == windowLastRow_) scrollUp(1, windowLastRow_, blankFor(foreground_, background_));
}

void TextGrid::scrollUp(int firstRow, int lastRow, const Cell& blank) {
  for (int r = firstRow; r < lastRow; ++r) rows_[r - 1] = rows_[r];
  rows_[lastRow - 1].fill(blank);
  for (int r = firstRow; r <= lastRow; ++r) dirty_.set(r - 1);
}

void TextGrid::scrollText(Console::Scroll direction, int attribute) {
  Cell blank = blankFor(attribute & 15, (attribute >> 4) & 15);
  if (direction == Console::Scroll::Up) {
    scrollUp(1, 24, blank);
    return;
  }
  for (int r = 24; r > 1; --r) rows_[r - 1] = rows_[r - 2];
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
