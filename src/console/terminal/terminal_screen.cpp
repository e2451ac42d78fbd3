#include "console/terminal/terminal_screen.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/terminal/terminal_signals.h"
#include "console/terminal/terminal_type.h"
#include "console/terminal/wrapped_lines.h"
#include "console/terminal/write_all.h"

namespace {

constexpr const char* TooSmallMessage = "Please make the terminal at least 80 by 25.";
// Pasted text then comes between marks, so that it is never taken for keys.
constexpr const char* BracketedPasteOn = "\033[?2004h";
constexpr const char* BracketedPasteOff = "\033[?2004l";
// Presses and releases; curses still folds a press and its release that
// arrive together into a click, so clicks are asked for too.
constexpr mmask_t MouseEvents = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED |
                                BUTTON1_TRIPLE_CLICKED | BUTTON2_PRESSED | BUTTON2_RELEASED | BUTTON3_PRESSED |
                                BUTTON3_RELEASED | BUTTON3_CLICKED | BUTTON3_DOUBLE_CLICKED |
                                BUTTON3_TRIPLE_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED;

// The most rows curses can start with: it keeps sizes in a short.
constexpr int MostCursesRows = 32767;

// A size setting as curses reads it: a whole number within an int, else 0.
int sizeSetting(const char* variable) {
  const char* set = std::getenv(variable);
  if (set == nullptr) return 0;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(set, &end, 0);
  if (end == set || *end != '\0' || errno == ERANGE || value <= 0 || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

// The terminal cursor style for a cursor shape: steady block or underline.
int cursorStyle(Console::CursorShape shape) { return shape.endLine - shape.startLine >= 3 ? 2 : 4; }

// Sets an environment variable for a while and puts it back after.
class EnvironmentSetting {
 public:
  EnvironmentSetting(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentSetting() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }
  EnvironmentSetting(const EnvironmentSetting&) = delete;
  EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

const cchar_t* lineSymbol(Cp437Glyphs::LineSymbol s) {
  using S = Cp437Glyphs::LineSymbol;
  switch (s) {
    case S::Horizontal: return WACS_HLINE;
    case S::Vertical: return WACS_VLINE;
    case S::UpperLeft: return WACS_ULCORNER;
    case S::UpperRight: return WACS_URCORNER;
    case S::LowerLeft: return WACS_LLCORNER;
    case S::LowerRight: return WACS_LRCORNER;
    case S::LeftTee: return WACS_LTEE;
    case S::RightTee: return WACS_RTEE;
    case S::BottomTee: return WACS_BTEE;
    case S::TopTee: return WACS_TTEE;
    case S::Cross: return WACS_PLUS;
    case S::Block: return WACS_BLOCK;
    case S::Board: return WACS_CKBOARD;
    case S::Diamond: return WACS_DIAMOND;
    case S::Bullet: return WACS_BULLET;
    case S::Degree: return WACS_DEGREE;
    case S::PlusMinus: return WACS_PLMINUS;
    case S::LessEqual: return WACS_LEQUAL;
    case S::GreaterEqual: return WACS_GEQUAL;
    case S::Pi: return WACS_PI;
    case S::ArrowLeft: return WACS_LARROW;
    case S::ArrowRight: return WACS_RARROW;
    case S::ArrowUp: return WACS_UARROW;
    case S::ArrowDown: return WACS_DARROW;
    default: return nullptr;
  }
}

// Curses' own plain stand-in for a piece that the terminal's line-drawing
// set lacks, by the piece's key in the set; 0 for a key it has none for.
char cursesStandIn(wchar_t key) {
  constexpr std::string_view Pairs = "+>,<-^.v0#`+a:f'g#h#i#j+k+l+m+n+q-t+u+v+w+x|y<z>{*~o";
  for (size_t i = 0; i + 1 < Pairs.size(); i += 2)
    if (static_cast<wchar_t>(Pairs[i]) == key) return Pairs[i + 1];
  return 0;
}

// The terminal's line-drawing set holds the piece of this key.
bool inTerminalSet(const std::string& acsc, wchar_t key) {
  for (size_t i = 0; i < acsc.size(); i += 2)
    if (static_cast<wchar_t>(static_cast<unsigned char>(acsc[i])) == key) return true;
  return false;
}

}  // namespace

TerminalScreen::TerminalScreen(const Cp437Glyphs& glyphs) : glyphs_(glyphs) {
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  readSize();
  // Rows past the screen's 25 only place the cursor at the end, where the
  // terminal stops it at its last row anyway.
  startRows_ = std::min(rows_, MostCursesRows);
  startCurses();
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  if (has_colors()) colours_ = std::max(0, tigetnum("colors"));
  strings_ = std::make_unique<TerminalStrings>();
  lines_ = lineDrawings();
  painter_ = std::make_unique<ScreenPainter>(*strings_, glyphs_, lines_, utf8_, colours_);
  input_ = newwin(1, 1, 0, 0);
  keypad(input_, TRUE);
  nodelay(input_, TRUE);
  // Reading keys refreshes a window that has changed since it was last
  // shown: the input window never changes, so curses never draws.
  leaveok(input_, TRUE);
  wnoutrefresh(input_);
  // Curses holds back what it sends at its start (among it, on some
  // terminals, the choice of the line-drawing set) until its first update:
  // that comes before the first screen, not after it, and clears nothing,
  // as the first screen does.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  doupdate();
  // Bracketed paste goes with the first screen: one write less at start.
  painter_->bytes() += BracketedPasteOn;
  resized();
}

void TerminalScreen::startCurses() {
  // Curses takes its size from these when they are set; it still learns
  // the true number of rows, which it uses for the scrolling region and
  // for where it leaves the cursor at the end.
  EnvironmentSetting lines("LINES", std::to_string(startRows_));
  EnvironmentSetting columns("COLUMNS", "1");
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    refuseUnaddressable();
    throw std::runtime_error("this terminal type is not known to the terminal database");
  }
  set_term(screen_);
  if (terminalString("cup").empty()) {
    // Curses has changed nothing on the terminal yet.
    reset_shell_mode();
    delscreen(screen_);
    screen_ = nullptr;
    throw unaddressable();
  }
}

ScreenPainter::LineDrawings TerminalScreen::lineDrawings() {
  ScreenPainter::LineDrawings lines{};
  const std::string acsc = terminalString("acsc");
  for (size_t s = 1; s < lines.size(); ++s) {
    const cchar_t* symbol = lineSymbol(static_cast<Cp437Glyphs::LineSymbol>(s));
    if (symbol == nullptr) continue;
    wchar_t text[CCHARW_MAX] = {};
    attr_t attributes = 0;
    short ignoredPair = 0;
    if (getcchar(symbol, text, &attributes, &ignoredPair, nullptr) == ERR || text[0] == 0 || text[0] > 0x7E) continue;
    // A piece of the set goes out as the character the terminal's own
    // table gives it; one it lacks as curses' plain stand-in.
    const bool inSet = (attributes & A_ALTCHARSET) != 0;
    // Curses' table claims the whole VT100 set for a terminal that names
    // only part of it; what the terminal does not name, curses drew plain.
    if (inSet && !inTerminalSet(acsc, text[0])) {
      if (const char standIn = cursesStandIn(text[0])) lines[s] = {standIn, false};
      continue;
    }
    const chtype character = inSet ? acs_map[static_cast<unsigned char>(text[0])] & A_CHARTEXT : text[0];
    if (character == 0 || character > 0x7E) continue;
    lines[s] = {static_cast<char>(character), inSet};
  }
  return lines;
}

std::runtime_error TerminalScreen::unaddressable() {
  const char* type = std::getenv("TERM");
  return std::runtime_error(std::string("the terminal type ") + (type != nullptr ? type : "") +
                            " cannot place the cursor, so the screen cannot be shown");
}

void TerminalScreen::refuseUnaddressable() {
  // Where curses refuses a type, one without cursor addressing is told
  // apart from an unknown one.
  if (terminalType() == TerminalType::CannotPlaceCursor) throw unaddressable();
}

void TerminalScreen::setBracketedPaste(bool on) {
  // Straight to the terminal: the mode does not wait for the next update.
  writeRaw(on ? BracketedPasteOn : BracketedPasteOff);
}

TerminalScreen::~TerminalScreen() {
  end();
  if (input_ != nullptr) delwin(input_);
  if (screen_ != nullptr) delscreen(screen_);
}

bool TerminalScreen::alternateScreen() const { return !terminalString("smcup").empty(); }

std::string TerminalScreen::resetSequence() const {
  std::string s = terminalString("sgr0") + terminalString("cnorm") + terminalString("Se") + BracketedPasteOff;
  if (!terminalString("kmous").empty()) s += "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
  return s + terminalString("rmkx") + terminalString("rmcup");
}

void TerminalScreen::readSize() {
  // As curses has it: LINES and COLUMNS when set, else what the terminal
  // says, else its description, else the screen's own size.
  struct winsize ws {};
  const bool told = ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0;
  columns_ = sizeFrom("COLUMNS", told ? ws.ws_col : 0, "cols", Console::Columns);
  rows_ = sizeFrom("LINES", told ? ws.ws_row : 0, "lines", Console::Rows);
}

int TerminalScreen::sizeFrom(const char* variable, int told, const char* capabilityName, int fallback) const {
  if (const int set = sizeSetting(variable); set > 0) return set;
  if (told > 0) return told;
  const int described = screen_ != nullptr ? tigetnum(capabilityName) : -1;
  return described > 0 ? described : fallback;
}

void TerminalScreen::resized() {
  readSize();
  fits_ = rows_ >= Console::Rows && columns_ >= Console::Columns;
  painter_->setSize(columns_, rows_);
  painter_->forget();
  noteSuspendSequence();
  if (!fits_) showTooSmall();
}

std::string TerminalScreen::lastRowErase() const {
  // Curses blanked the last row in the terminal's own colours when it had
  // drawn in colour; in black and white it left the row as it was.
  return colours_ > 0 ? terminalString("el") : std::string();
}

void TerminalScreen::noteSuspendSequence() {
  // What curses gave back at a stop when it drew: attributes off, the last
  // row blank as it left it, the cursor shown.
  std::string bytes;
  strings_->plain(bytes);
  if (const std::string erase = lastRowErase(); !erase.empty()) {
    strings_->moveTo(bytes, rows_ - 1, 0);
    bytes += erase;
  }
  strings_->cursorVisible(bytes, true);
  terminal_signals::setSuspendSequence(bytes);
}

void TerminalScreen::showTooSmall() {
  // Narrower than the request itself, it goes on as many rows as it needs.
  const std::vector<std::string_view> lines = wrappedLines(TooSmallMessage, columns_);
  const int count = std::min(static_cast<int>(lines.size()), rows_);
  // Centred on the row a single line takes, but no lower than leaves room
  // for the last line.
  const int first = std::max(0, std::min(rows_ / 2 - (count - 1) / 2, rows_ - count));
  painter_->blankAll();
  for (int i = 0; i < count && first + i < rows_; ++i) {
    const int length = static_cast<int>(lines[static_cast<size_t>(i)].size());
    painter_->write(first + i, std::max(0, (columns_ - length) / 2), lines[static_cast<size_t>(i)]);
  }
  painter_->showCursor(false);
  send();
}

void TerminalScreen::show(const TextGrid& grid, std::bitset<Console::Rows> rows) {
  if (!fits_) return;
  painter_->paint(grid, rows);
}

void TerminalScreen::placeCursor(int row, int column, bool visible, Console::CursorShape shape) {
  cursorRow_ = row;
  cursorColumn_ = column;
  cursorVisible_ = visible;
  cursorShape_ = shape;
}

void TerminalScreen::applyCursor() {
  int style = cursorStyle(cursorShape_);
  if (cursorVisible_ && style != cursorStyle_) {
    strings_->cursorStyle(painter_->bytes(), style);
    cursorStyle_ = style;
  }
  if (!fits_) return;
  painter_->placeCursor(cursorRow_, cursorColumn_);
  painter_->showCursor(cursorVisible_);
}

void TerminalScreen::update() {
  applyCursor();
  send();
}

void TerminalScreen::send() {
  std::string& bytes = painter_->bytes();
  writeRaw(bytes);
  bytes.clear();
}

void TerminalScreen::forgetScreen() { painter_->forget(); }

void TerminalScreen::suspend() {
  setBracketedPaste(false);
  painter_->release();
  send();
  def_prog_mode();
  endwin();
  std::string clear = terminalString("clear");
  if (!clear.empty()) putp(clear.c_str());
  std::fflush(stdout);
}

void TerminalScreen::resume() {
  reset_prog_mode();
  setBracketedPaste(true);
  if (mouseOn_) mousemask(MouseEvents, nullptr);
  cursorStyle_ = -1;
  // Curses takes the terminal back at its first update (its modes, the
  // alternate screen), which has no cells of its own to draw.
  doupdate();
  std::fflush(stdout);
  readSize();
  // Curses sets the scrolling region for the rows it started with; the
  // terminal may have grown or shrunk since.
  std::string region = terminalString("csr");
  if (!region.empty() && rows_ != startRows_) putp(tiparm(region.c_str(), 0, rows_ - 1));
  std::fflush(stdout);
  painter_->setSize(columns_, rows_);
  painter_->forget();
  noteSuspendSequence();
}

void TerminalScreen::retake() {
  // The shell gives the terminal back at fg in its own modes, and with
  // bracketed paste off after its own line editing.
  reset_prog_mode();
  setBracketedPaste(true);
}

void TerminalScreen::blankForPicture() {
  painter_->blankAll();
  painter_->showCursor(false);
  send();
}

void TerminalScreen::writeRaw(const std::string& bytes) {
  std::fflush(stdout);
  writeAll(STDOUT_FILENO, bytes);
}

void TerminalScreen::size(int* columns, int* rows, int* pixelWidth, int* pixelHeight) const {
  *columns = columns_;
  *rows = rows_;
  *pixelWidth = 0;
  *pixelHeight = 0;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
    *pixelWidth = ws.ws_xpixel;
    *pixelHeight = ws.ws_ypixel;
  }
}

bool TerminalScreen::enableMouse() {
  if (!mouseOn_) {
    mouseinterval(0);
    mouseOn_ = mousemask(MouseEvents, nullptr) != 0 && has_mouse();
  }
  return mouseOn_;
}

void TerminalScreen::end() {
  if (ended_ || screen_ == nullptr) return;
  ended_ = true;
  if (mouseOn_) mousemask(0, nullptr);
  painter_->release();
  std::string se = terminalString("Se");
  if (!se.empty() && cursorStyle_ >= 0) painter_->bytes() += se;
  painter_->bytes() += BracketedPasteOff;
  send();
  endwin();
  // Curses leaves the cursor on the last row it knew of; after a resize the
  // terminal's own last row is the one under which the shell goes on.
  if (!alternateScreen()) {
    readSize();
    std::string bottom;
    strings_->moveTo(bottom, rows_ - 1, 0);
    // The status row is not left under the shell's prompt.
    bottom += lastRowErase();
    writeRaw(bottom);
  }
  std::fflush(stdout);
}
