/*
 * Turns strings of the loaded terminfo description into bytes appended to a caller's buffer. The
 * constructor reads the capabilities once; the drawing methods fill in parameters with tiparm
 * where there are any and pass the result through put, which runs tputs. Remembered colours and
 * the ANSI cursor move bypass that route. Curses must have loaded the description before an object
 * is made, and because put hands its buffer to tputs through a file-wide pointer, two threads must
 * not draw at the same time.
 */
#include "console/terminal/terminal_strings.h"

#include <curses.h>
#include <term.h>

std::string terminalString(const char* name) {
  char* s = tigetstr(name);
  // tigetstr answers -1 for a name that is no string capability and null for one the terminal
  // lacks.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

namespace {

bool flag(const char* name) { return tigetflag(name) > 0; }

// Where tputs sends its characters; it takes a plain function.
std::string* target = nullptr;
int putCharacter(int c) {
  target->push_back(static_cast<char>(c));
  return c;
}

// The colour number of the setf/setb order (blue and red swapped).
int bgrColour(int colour) { return colour < 16 ? (colour & 0xA) | (colour & 1) << 2 | (colour & 4) >> 2 : colour; }

// Digits come lowest first and are appended in reverse; the do loop makes 0 give one digit. n must
// not be negative.
void appendNumber(std::string& out, int n) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (length > 0) out.push_back(digits[--length]);
}

}  // namespace

TerminalStrings::TerminalStrings()
    : clear_(terminalString("clear")),
      sgr0_(terminalString("sgr0")),
      bold_(terminalString("bold")),
      blink_(terminalString("blink")),
      reverse_(terminalString("rev")),
      setaf_(terminalString("setaf")),
      setab_(terminalString("setab")),
      setf_(terminalString("setf")),
      setb_(terminalString("setb")),
      smacs_(terminalString("smacs")),
      rmacs_(terminalString("rmacs")),
      cup_(terminalString("cup")),
      civis_(terminalString("civis")),
      cnorm_(terminalString("cnorm")),
      ss_(terminalString("Ss")) {
  erasesInColour_ = flag("bce");
  // Read only with bce, so canEraseToEnd stays false on a terminal that erases in its own colours.
  if (erasesInColour_) el_ = terminalString("el");
  // Only an exact match takes the short way in moveTo; a cup with padding, for instance, still
  // goes through tiparm and tputs.
  ansiCup_ = cup_ == "\033[%i%p1%d;%p2%dH";
  // With am but no xenl the cursor wraps as soon as the last column is filled, which at the bottom
  // row scrolls.
  cornerScrolls_ = flag("am") && !flag("xenl");
  if (cornerScrolls_) {
    insertBlank_ = terminalString("ich1");
    const std::string count = terminalString("ich");
    if (insertBlank_.empty() && !count.empty()) insertBlank_ = tiparm(count.c_str(), 1);
  }
}

bool TerminalStrings::insertBlank(std::string& out) const {
  if (insertBlank_.empty()) return false;
  put(out, insertBlank_.c_str());
  return true;
}

void TerminalStrings::put(std::string& out, const char* s) {
  target = &out;
  tputs(s, 1, putCharacter);
  target = nullptr;
}

void TerminalStrings::clear(std::string& out) const { put(out, clear_.c_str()); }
void TerminalStrings::plain(std::string& out) const { put(out, sgr0_.c_str()); }
void TerminalStrings::bold(std::string& out) const { put(out, bold_.c_str()); }
void TerminalStrings::blink(std::string& out) const { put(out, blink_.c_str()); }
void TerminalStrings::reverse(std::string& out) const { put(out, reverse_.c_str()); }

void TerminalStrings::colour(std::string& out, const std::string& ansi, const std::string& other, int colour,
                             std::array<std::string, 16>& made) const {
  // The range check also guards the index into made; other colours are formatted at every call.
  const bool remembered = colour >= 0 && colour < 16;
  if (remembered && !made[colour].empty()) {
    out += made[colour];
    return;
  }
  std::string bytes;
  // setaf takes the ANSI number, setf the one with red and blue swapped: 1 becomes 4, 3 becomes 6,
  // 9 becomes 12.
  if (!ansi.empty()) put(bytes, tiparm(ansi.c_str(), colour));
  else if (!other.empty()) put(bytes, tiparm(other.c_str(), bgrColour(colour)));
  if (remembered) made[colour] = bytes;
  out += bytes;
}

void TerminalStrings::foreground(std::string& out, int c) const { colour(out, setaf_, setf_, c, foregrounds_); }
void TerminalStrings::background(std::string& out, int c) const { colour(out, setab_, setb_, c, backgrounds_); }

void TerminalStrings::lineDrawing(std::string& out, bool on) const { put(out, (on ? smacs_ : rmacs_).c_str()); }

void TerminalStrings::moveTo(std::string& out, int row, int column) const {
  if (ansiCup_) {
    // Row 0, column 0 gives 1;1: adding one does the work of %i in cup.
    out += "\033[";
    appendNumber(out, row + 1);
    out.push_back(';');
    appendNumber(out, column + 1);
    out.push_back('H');
    return;
  }
  if (!cup_.empty()) put(out, tiparm(cup_.c_str(), row, column));
}

void TerminalStrings::cursorVisible(std::string& out, bool visible) const {
  put(out, (visible ? cnorm_ : civis_).c_str());
}

bool TerminalStrings::cursorStyle(std::string& out, int style) const {
  if (ss_.empty()) return false;
  put(out, tiparm(ss_.c_str(), style));
  return true;
}

void TerminalStrings::eraseToEnd(std::string& out) const { put(out, el_.c_str()); }
