#include "console/terminal/curses_screen.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "console/char_cells.h"
#include "console/terminal/colour_mapping.h"
#include "console/terminal/terminal_type.h"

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

// A terminfo string capability, or empty.
std::string capability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// The terminal cursor style for a cursor shape: steady block or underline.
int cursorStyle(Console::CursorShape shape) { return shape.endLine - shape.startLine >= 3 ? 2 : 4; }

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

}  // namespace

CursesScreen::CursesScreen(const Cp437Glyphs& glyphs) : glyphs_(glyphs), batch_(STDOUT_FILENO) {
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  refuseUnaddressable();
  screen_ = newterm(nullptr, batch_.stream(), stdin);
  if (screen_ == nullptr) throw std::runtime_error("this terminal type is not known to the terminal database");
  set_term(screen_);
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  // No polls for typed keys in the middle of an update: an update always
  // runs to its end, and is written whole.
  typeahead(-1);
  if (has_colors()) {
    start_color();
    colours_ = COLORS;
    keepBlanksLightGreyOnBlack();
  }
  input_ = newwin(1, 1, 0, 0);
  keypad(input_, TRUE);
  nodelay(input_, TRUE);
  // Reading keys refreshes a window that has changed since it was last
  // shown: the input window never changes, so only the program's own
  // updates reach the terminal, each whole.
  wnoutrefresh(input_);
  setBracketedPaste(true);
  resized();
}

void CursesScreen::refuseUnaddressable() {
  // An unknown type is refused by newterm itself.
  if (terminalType() != TerminalType::CannotPlaceCursor) return;
  const char* type = std::getenv("TERM");
  throw std::runtime_error(std::string("the terminal type ") + (type != nullptr ? type : "") +
                           " cannot place the cursor, so the screen cannot be shown");
}

void CursesScreen::setBracketedPaste(bool on) {
  // Straight to the terminal: the mode does not wait for curses' next update.
  writeRaw(on ? BracketedPasteOn : BracketedPasteOff);
}

CursesScreen::~CursesScreen() {
  end();
  if (input_ != nullptr) delwin(input_);
  if (screen_ != nullptr) delscreen(screen_);
}

bool CursesScreen::alternateScreen() const { return !capability("smcup").empty(); }

std::string CursesScreen::resetSequence() const {
  std::string s = capability("sgr0") + capability("cnorm") + capability("Se") + BracketedPasteOff;
  if (!capability("kmous").empty()) s += "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
  return s + capability("rmkx") + capability("rmcup");
}

void CursesScreen::resized() {
  fits_ = LINES >= Console::Rows && COLS >= Console::Columns;
  eraseAll();
  if (!fits_) {
    showTooSmall();
    return;
  }
  refreshWithoutCursor();
  clearok(curscr, TRUE);
}

void CursesScreen::keepBlanksLightGreyOnBlack() {
  // Curses' own blank (pair 0) becomes the terminal's default colours, so
  // that a repaint from scratch starts with one clear of the terminal
  // instead of painting every cell blank one by one; the blanks curses
  // fills in stay light grey on black, in a pair of their own.
  if (colours_ < 8 || use_default_colors() == ERR) return;
  cchar_t blank;
  int pair = pairFor(COLOR_WHITE, COLOR_BLACK);
  setcchar(&blank, L" ", A_NORMAL, 0, &pair);
  wbkgrndset(stdscr, &blank);
}

void CursesScreen::eraseAll() {
  werase(stdscr);
  shown_.forget();
}

void CursesScreen::refreshWithoutCursor() {
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
}

void CursesScreen::showTooSmall() {
  int length = static_cast<int>(std::strlen(TooSmallMessage));
  int column = COLS > length ? (COLS - length) / 2 : 0;
  mvwaddnstr(stdscr, LINES / 2, column, TooSmallMessage, COLS);
  refreshWithoutCursor();
  batch_.hold();
  curs_set(0);
  doupdate();
  batch_.release();
}

int CursesScreen::pairFor(int foreground, int background) {
  auto key = std::make_pair(foreground, background);
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  int pair = nextPair_;
  if (pair < COLOR_PAIRS) {
    ++nextPair_;
    init_extended_pair(pair, foreground, background);
  } else {
    pair = 1;  // out of pairs: a near miss beats no colour at all
    for (auto& [colours, number] : pairs_)
      if (colours.second == background) pair = number;
  }
  pairs_[key] = pair;
  return pair;
}

CursesScreen::CellLook CursesScreen::lookOf(const TextGrid::Cell& cell) {
  // Neighbouring cells mostly share their colours.
  const int key = cell.foreground | cell.background << 8 | (cell.blink ? 1 << 16 : 0);
  if (key != lastLookKey_) {
    lastLook_ = newLook(cell);
    lastLookKey_ = key;
  }
  return lastLook_;
}

CursesScreen::CellLook CursesScreen::newLook(const TextGrid::Cell& cell) {
  TerminalStyle style = terminalStyle(cell.foreground, cell.background, cell.blink, colours_);
  CellLook look;
  if (style.bold) look.attributes |= A_BOLD;
  if (style.blink) look.attributes |= A_BLINK;
  if (style.reverse) look.attributes |= A_REVERSE;
  // Text in its background's colour cannot be seen: a blank in a pair that
  // other cells use anyway shows the same and leaves the terminal's few
  // colour pairs to the visible combinations.
  if (style.foreground >= 0 && style.foreground == style.background) {
    style.foreground = style.background == 7 ? 0 : 7;
    look.blank = true;
  }
  look.pair = style.foreground >= 0 ? pairFor(style.foreground, style.background) : 0;
  return look;
}

bool CursesScreen::narrowCell(const TextGrid::Cell& cell, chtype* out) {
  if (!cell.glyph.empty() || cell.rightHalf || cell.character < 0x20 || cell.character > 0x7E) return false;
  if (!utf8_) {
    Cp437Glyphs::Fallback f = glyphs_.fallback(cell.character);
    if (f.symbol != Cp437Glyphs::LineSymbol::None || f.plain != static_cast<char>(cell.character)) return false;
  }
  CellLook look = lookOf(cell);
  if (look.pair > MaxNarrowPair) return false;
  *out = static_cast<chtype>(look.blank ? ' ' : cell.character) | look.attributes | COLOR_PAIR(look.pair);
  return true;
}

void CursesScreen::buildCell(const TextGrid::Cell& cell, cchar_t* out) {
  CellLook look = lookOf(cell);
  attr_t attributes = look.attributes;
  wchar_t text[CCHARW_MAX] = {};
  if (look.blank) {
    text[0] = L' ';
  } else if (!cell.glyph.empty()) {
    glyphText(cell.glyph, text);
  } else if (utf8_) {
    text[0] = static_cast<wchar_t>(glyphs_.unicode(cell.character));
  } else {
    Cp437Glyphs::Fallback f = glyphs_.fallback(cell.character);
    const cchar_t* symbol = lineSymbol(f.symbol);
    attr_t symbolAttributes = 0;
    short ignoredPair = 0;
    if (symbol != nullptr && getcchar(symbol, text, &symbolAttributes, &ignoredPair, nullptr) != ERR &&
        text[0] != 0) {
      attributes |= symbolAttributes & A_ALTCHARSET;
    } else {
      text[0] = static_cast<wchar_t>(static_cast<unsigned char>(f.plain));
      text[1] = 0;
    }
  }
  int pair = look.pair;
  setcchar(out, text, attributes, 0, &pair);
}

bool CursesScreen::showNarrow(int r, const TextGrid::Cell* cells, int first, int count) {
  chtype line[Console::Columns];
  for (int c = 0; c < count; ++c)
    if (!narrowCell(cells[c], &line[c])) return false;
  mvwaddchnstr(stdscr, r - 1, first, line, count);
  return true;
}

void CursesScreen::glyphText(const Glyph& glyph, wchar_t* text) const {
  if (!utf8_) {
    // The nearest plain character, in each cell of a wide one.
    text[0] = static_cast<wchar_t>(static_cast<unsigned char>(unicode::plainStandIn(glyph.codePoints[0])));
    text[1] = 0;
    return;
  }
  int n = 0;
  for (; n < glyph.count && n < CCHARW_MAX - 1; ++n) text[n] = static_cast<wchar_t>(glyph.codePoints[n]);
  text[n] = 0;
}

void CursesScreen::show(const TextGrid& grid, std::bitset<Console::Rows> rows) {
  if (!fits_) return;
  ShownCells::Run runs[ShownCells::MaxRuns];
  for (int r = 1; r <= Console::Rows; ++r) {
    if (!rows.test(r - 1)) continue;
    const TextGrid::Row& row = grid.row(r);
    int n = shown_.changes(r, row, runs);
    if (n == 1 && runs[0].count == Console::Columns) {
      showWholeRow(r, row);
      continue;
    }
    cchar_t line[Console::Columns];
    for (int i = 0; i < n; ++i) {
      if (showNarrow(r, &row[runs[i].first], runs[i].first, runs[i].count)) continue;
      for (int c = 0; c < runs[i].count; ++c) buildCell(row[runs[i].first + c], &line[c]);
      mvwadd_wchnstr(stdscr, r - 1, runs[i].first, line, runs[i].count);
    }
  }
}

void CursesScreen::showWholeRow(int r, const TextGrid::Row& row) {
  if (showNarrow(r, row.data(), 0, Console::Columns)) return;
  cchar_t line[Console::Columns];
  if (!utf8_) {
    for (int c = 0; c < Console::Columns; ++c) {
      TextGrid::Cell cell = row[c];
      // Without wide characters the right half shows its own stand-in.
      if (cell.rightHalf) cell.glyph = row[c - 1].glyph;
      buildCell(cell, &line[c]);
    }
    mvwadd_wchnstr(stdscr, r - 1, 0, line, Console::Columns);
    return;
  }
  // A wide character takes two cells in curses too: its right half is not
  // handed over.
  int n = 0;
  for (int c = 0; c < Console::Columns; ++c)
    if (!row[c].rightHalf) buildCell(row[c], &line[n++]);
  mvwadd_wchnstr(stdscr, r - 1, 0, line, n);
}

void CursesScreen::placeCursor(int row, int column, bool visible, Console::CursorShape shape) {
  cursorRow_ = row;
  cursorColumn_ = column;
  cursorVisible_ = visible;
  cursorShape_ = shape;
}

void CursesScreen::applyCursor() {
  int style = cursorStyle(cursorShape_);
  if (cursorVisible_ && style != cursorStyle_) {
    std::string ss = capability("Ss");
    if (!ss.empty()) putp(tiparm(ss.c_str(), style));
    cursorStyle_ = style;
  }
  if (!fits_) return;
  wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
  leaveok(stdscr, FALSE);
  wnoutrefresh(stdscr);
  curs_set(cursorVisible_ ? 1 : 0);
}

void CursesScreen::update() {
  batch_.hold();
  applyCursor();
  doupdate();
  batch_.release();
}

void CursesScreen::forgetScreen() {
  shown_.forget();
  clearok(curscr, TRUE);
  touchwin(stdscr);
}

void CursesScreen::suspend() {
  setBracketedPaste(false);
  def_prog_mode();
  endwin();
  std::string clear = capability("clear");
  if (!clear.empty()) putp(clear.c_str());
  std::fflush(batch_.stream());
  std::fflush(stdout);
}

void CursesScreen::resume() {
  reset_prog_mode();
  setBracketedPaste(true);
  if (mouseOn_) mousemask(MouseEvents, nullptr);
  cursorStyle_ = -1;
  forgetScreen();
  eraseAll();
  refreshWithoutCursor();
  // Curses takes the terminal back at its first update: let that one set
  // the modes on the terminal itself, not on held output.
  doupdate();
}

void CursesScreen::blankForPicture() {
  eraseAll();
  clearok(curscr, TRUE);
  refreshWithoutCursor();
  batch_.hold();
  curs_set(0);
  doupdate();
  batch_.release();
}

void CursesScreen::writeRaw(const std::string& bytes) {
  std::fflush(batch_.stream());
  std::fflush(stdout);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void CursesScreen::size(int* columns, int* rows, int* pixelWidth, int* pixelHeight) const {
  *columns = COLS;
  *rows = LINES;
  *pixelWidth = 0;
  *pixelHeight = 0;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
    *pixelWidth = ws.ws_xpixel;
    *pixelHeight = ws.ws_ypixel;
  }
}

bool CursesScreen::enableMouse() {
  if (!mouseOn_) {
    mouseinterval(0);
    mouseOn_ = mousemask(MouseEvents, nullptr) != 0 && has_mouse();
  }
  return mouseOn_;
}

void CursesScreen::end() {
  if (ended_ || screen_ == nullptr) return;
  ended_ = true;
  if (mouseOn_) mousemask(0, nullptr);
  curs_set(1);
  std::string se = capability("Se");
  if (!se.empty() && cursorStyle_ >= 0) putp(se.c_str());
  setBracketedPaste(false);
  endwin();
  std::fflush(batch_.stream());
  std::fflush(stdout);
}
