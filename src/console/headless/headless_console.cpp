#include "console/headless/headless_console.h"

#include <cstdio>

namespace {
// Polls in a row without the script moving on before a wait counts as stuck.
constexpr int StallLimit = 100000;
}  // namespace

HeadlessConsole::HeadlessConsole() {
  for (auto& row : cells_) row.fill(Cell{});
}

void HeadlessConsole::pressKey(KeyCode key) { script_.push_back(Event{false, key, {}}); }

void HeadlessConsole::pressKeys(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) pressKey(k);
}

void HeadlessConsole::typeText(const std::string& text) {
  for (unsigned char c : text) pressKey(c);
}

void HeadlessConsole::typeLine(const std::string& text) {
  typeText(text);
  pressKey(Key::Enter);
}

void HeadlessConsole::mouseEvent(int column, int row, int buttons) {
  Event e;
  e.isMouse = true;
  e.mouse = State{(column - 1) * 8, (row - 1) * 8, buttons};
  script_.push_back(e);
}

void HeadlessConsole::click(int column, int row, int buttons) {
  mouseEvent(column, row, buttons);
  mouseEvent(column, row, 0);
}

std::string HeadlessConsole::rowText(int row) const {
  std::string text;
  for (const Cell& c : cells_[row - 1]) text.push_back(static_cast<char>(c.character));
  return text;
}

std::string HeadlessConsole::rowTrimmed(int row) const {
  std::string text = rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string HeadlessConsole::dump() const {
  std::string out;
  for (int r = 1; r <= Rows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    out += label;
    for (const Cell& c : cells_[r - 1])
      out.push_back(c.character >= 32 && c.character < 127 ? static_cast<char>(c.character) : '?');
    out += "|\n";
  }
  for (int r = 1; r <= Rows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d:", r);
    out += label;
    for (const Cell& c : cells_[r - 1]) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", c.attribute() & 0xFF);
      out += hex;
      out.push_back(c.blink ? '*' : ' ');
    }
    out += "\n";
  }
  return out;
}

void HeadlessConsole::setColours(int foreground, int background) {
  foreground_ = foreground & 31;
  background_ = background & 15;
}

HeadlessConsole::Cell HeadlessConsole::blankCell(int attribute) const {
  Cell c;
  c.foreground = attribute & 0x0F;
  c.background = (attribute >> 4) & 0x0F;
  return c;
}

HeadlessConsole::Cell HeadlessConsole::currentBlank() const {
  Cell c;
  c.foreground = foreground_ & 15;
  c.background = background_;
  return c;
}

void HeadlessConsole::clear() {
  for (int r = 1; r <= windowLastRow_; ++r) cells_[r - 1].fill(currentBlank());
  row_ = 1;
  column_ = 1;
  wrapPending_ = false;
}

void HeadlessConsole::moveTo(int row, int column) {
  if (row < 1) row = 1;
  if (row > Rows) row = Rows;
  if (column < 1) column = 1;
  if (column > Columns) column = Columns;
  row_ = row;
  column_ = column;
  wrapPending_ = false;
}

void HeadlessConsole::setCursor(bool visible, CursorShape shape) {
  cursorVisible_ = visible;
  cursorShape_ = shape;
}

void HeadlessConsole::write(std::string_view text) {
  for (unsigned char ch : text) {
    if (wrapPending_) {
      wrapPending_ = false;
      if (row_ <= windowLastRow_) {
        endLine();
      } else {
        column_ = 1;  // a row outside the output window never scrolls
      }
    }
    Cell& c = cells_[row_ - 1][column_ - 1];
    c.character = ch;
    c.foreground = foreground_ & 15;
    c.background = background_;
    c.blink = foreground_ >= 16;
    // The wrap after the last column waits for the next character, so that
    // filling a row to its end does not scroll the screen.
    if (column_ < Columns)
      ++column_;
    else
      wrapPending_ = true;
  }
}

void HeadlessConsole::endLine() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ < windowLastRow_) {
    ++row_;
  } else if (row_ == windowLastRow_) {
    scrollWindowUp(1, windowLastRow_, currentBlank());
  }
}

void HeadlessConsole::scrollWindowUp(int firstRow, int lastRow, const Cell& blank) {
  for (int r = firstRow; r < lastRow; ++r) cells_[r - 1] = cells_[r];
  cells_[lastRow - 1].fill(blank);
}

void HeadlessConsole::scrollText(Scroll direction, int attribute) {
  Cell blank = blankCell(attribute);
  if (direction == Scroll::Up) {
    scrollWindowUp(1, 24, blank);
  } else {
    for (int r = 24; r > 1; --r) cells_[r - 1] = cells_[r - 2];
    cells_[0].fill(blank);
  }
}

void HeadlessConsole::clearRow(int row, int attribute) { cells_[row - 1].fill(blankCell(attribute)); }

KeyCode HeadlessConsole::readKey() {
  if (script_.empty() || script_.front().isMouse) return Key::None;
  KeyCode key = script_.front().key;
  script_.pop_front();
  idleWithoutProgress_ = 0;
  return key;
}

MouseDevice::State HeadlessConsole::poll() {
  ++mousePolls_;
  if (!script_.empty() && script_.front().isMouse) {
    mouse_ = script_.front().mouse;
    script_.pop_front();
    idleWithoutProgress_ = 0;
  }
  return mouse_;
}

void HeadlessConsole::idle() {
  if (script_.empty()) throw ScriptExhausted("the program waits for input but the script has run out");
  // A mouse event that nobody polls is taken in as time passes, as the
  // terminal's input pump would.
  if (script_.front().isMouse) {
    mouse_ = script_.front().mouse;
    script_.pop_front();
    idleWithoutProgress_ = 0;
    return;
  }
  if (++idleWithoutProgress_ > StallLimit)
    throw ScriptExhausted("the program polls without taking the next scripted key");
}
