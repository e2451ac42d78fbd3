/*
 * Plays a scripted user and keeps the resulting screen in memory. Presses, pastes, mouse events
 * and stop requests join one queue, and only its head can be taken: keys by nextKey(), mouse
 * events by poll() or idle(), stops by takeStop(). An event therefore holds back everything behind
 * it until the right call arrives. Every removal resets idleWithoutProgress_, which idle() counts
 * up to detect a program that is stuck. rowText(), rowUtf8() and dump() read the grid for the
 * tests.
 */
#include "console/headless/headless_console.h"

#include <cstdio>
#include <vector>

#include "console/char_cells.h"
#include "console/cp437_unicode.h"

namespace {
// Polls in a row without the script moving on before a wait counts as stuck.
constexpr int StallLimit = 100000;

// The keys a terminal delivers for a UTF-8 text: ASCII as itself, every
// other character as its Unicode key.
std::vector<KeyCode> utf8Keys(const std::string& text) {
  std::vector<KeyCode> keys;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the lead byte's payload bits: two-byte forms keep 0x1F, three-byte 0x0F,
    // four-byte 0x07. For C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < text.size(); ++k) c = c << 6 | (text[i + k] & 0x3F);
    keys.push_back(length == 1 ? static_cast<KeyCode>(c) : Key::unicode(c));
    i += static_cast<std::size_t>(length);
  }
  return keys;
}

}  // namespace

HeadlessConsole::HeadlessConsole() = default;

void HeadlessConsole::pressKey(KeyCode key) { script_.push_back(Event{false, key, false, {}}); }

void HeadlessConsole::paste(const std::string& text) {
  for (KeyCode key : utf8Keys(text)) {
    if (key == '\n' || key == '\r') key = Key::Enter;
    script_.push_back(Event{false, key, true, {}});
  }
}

void HeadlessConsole::pressKeys(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) pressKey(k);
}

void HeadlessConsole::typeText(const std::string& text) {
  // Unsigned, so bytes from 0x80 stay 128 to 255; negative codes are extended keys.
  for (unsigned char c : text) pressKey(c);
}


void HeadlessConsole::typeUtf8(const std::string& text) {
  for (KeyCode key : utf8Keys(text)) pressKey(key);
}

void HeadlessConsole::typeLine(const std::string& text) {
  typeText(text);
  pressKey(Key::Enter);
}

void HeadlessConsole::mouseEvent(int column, int row, int buttons) {
  Event e;
  e.isMouse = true;
  // Column 5 becomes x = 32, which MouseDriver turns back into 32 / 8 + 1 = 5.
  e.mouse = State{(column - 1) * 8, (row - 1) * 8, buttons};
  script_.push_back(e);
}

void HeadlessConsole::click(int column, int row, int buttons) {
  mouseEvent(column, row, buttons);
  mouseEvent(column, row, 0);
}

std::string HeadlessConsole::rowText(int row) const {
  std::string text;
  for (const Cell& c : grid_.row(row)) text.push_back(static_cast<char>(c.character));
  return text;
}

std::string HeadlessConsole::rowTrimmed(int row) const {
  std::string text = rowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

namespace {

// A cell as a UTF-8 terminal shows it.
void appendShown(std::string& out, const TextGrid::Cell& c) {
  if (c.rightHalf) return;
  if (c.glyph.empty()) {
    unicode::appendUtf8(out, Cp437Unicode::table().unicode(c.character));
    return;
  }
  for (int k = 0; k < c.glyph.count; ++k) unicode::appendUtf8(out, c.glyph.codePoints[k]);
}

}  // namespace

std::string HeadlessConsole::rowUtf8(int row) const {
  std::string text;
  for (const Cell& c : grid_.row(row)) appendShown(text, c);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string HeadlessConsole::dump() const {
  std::string out;
  for (int r = 1; r <= Rows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", r);
    out += label;
    for (const Cell& c : grid_.row(r)) {
      // Plain cells outside printable ASCII show as '?', which keeps them one column wide.
      if (!c.glyph.empty() || c.rightHalf) appendShown(out, c);
      else out.push_back(c.character >= 32 && c.character < 127 ? static_cast<char>(c.character) : '?');
    }
    out += "|\n";
  }
  for (int r = 1; r <= Rows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d:", r);
    out += label;
    for (const Cell& c : grid_.row(r)) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", c.attribute() & 0xFF);
      out += hex;
      out.push_back(c.blink ? '*' : ' ');
    }
    out += "\n";
  }
  return out;
}

void HeadlessConsole::setCursor(bool visible, CursorShape shape) {
  cursorVisible_ = visible;
  cursorShape_ = shape;
}

void HeadlessConsole::requestStop(StopRequest::Kind kind) {
  Event e;
  e.isStop = true;
  e.stop = kind;
  script_.push_back(e);
}

void HeadlessConsole::takeStop() {
  if (script_.empty() || !script_.front().isStop) return;
  // Copied and removed before the throw, so a program that catches the request and reads on does
  // not meet it again.
  const StopRequest request{script_.front().stop};
  script_.pop_front();
  idleWithoutProgress_ = 0;
  throw request;
}

KeyCode HeadlessConsole::readKey() { return nextKey(false); }

KeyCode HeadlessConsole::readLineKey() { return nextKey(true); }

KeyCode HeadlessConsole::nextKey(bool forLine) {
  takeStop();
  // Ends at a mouse event or stop request, so keys behind it give Key::None until it is taken.
  // Pasted keys that do not fit are consumed and the next event is tried.
  while (!script_.empty() && !script_.front().isMouse && !script_.front().isStop) {
    const Event event = script_.front();
    script_.pop_front();
    idleWithoutProgress_ = 0;
    if (!event.pasted || (forLine && pastedKeyFitsLine(event.key))) return event.key;
  }
  return Key::None;
}

MouseDevice::State HeadlessConsole::poll() {
  ++mousePolls_;
  // One event per call, so a click needs two polls to show its press and its release; with a key
  // at the head the state stays as it was.
  if (!script_.empty() && script_.front().isMouse) {
    mouse_ = script_.front().mouse;
    script_.pop_front();
    idleWithoutProgress_ = 0;
  }
  return mouse_;
}

void HeadlessConsole::idle() {
  if (script_.empty()) throw ScriptExhausted("the program waits for input but the script has run out");
  takeStop();
  // A mouse event that nobody polls is taken in as time passes, as the
  // terminal's input pump would.
  if (script_.front().isMouse) {
    mouse_ = script_.front().mouse;
    script_.pop_front();
    idleWithoutProgress_ = 0;
    return;
  }
  // Only a key can be at the head here. Each idle without a removal counts, and the one after
  // 100000 throws, turning an endless loop into a failed test.
  if (++idleWithoutProgress_ > StallLimit)
    throw ScriptExhausted("the program polls without taking the next scripted key");
}
