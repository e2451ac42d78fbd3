#pragma once

#include <curses.h>

#include <bitset>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/terminal/cp437_glyphs.h"
#include "console/terminal/screen_painter.h"
#include "console/terminal/terminal_strings.h"
#include "console/text_grid.h"

// Owns the terminal: starts curses for keys and mouse reports only (its
// own screens kept to one column, as it never draws), shows the text grid
// in the 80 by 25 cells at the terminal's top left through a painter of
// its own (a short centred request for a larger terminal when it is
// smaller), places the cursor, hands the terminal over to a child and
// takes it back, and writes picture bytes.
class TerminalScreen {
 public:
  // Starts curses on standard input and output with bracketed paste on;
  // throws std::runtime_error when the terminal type is unknown or cannot
  // place the cursor (a dumb terminal).
  explicit TerminalScreen(const Cp437Glyphs& glyphs);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  bool utf8() const { return utf8_; }
  // Colours of the terminal description: 0 when it has none.
  int colours() const { return colours_; }
  // The terminal has an alternate screen that the program's screen lives on.
  bool alternateScreen() const;
  // The bytes that give the terminal back from any state (for a signal).
  std::string resetSequence() const;

  // The terminal is at least 80 by 25.
  bool fits() const { return fits_; }
  // After a resize: the screen back when the terminal is large enough,
  // else the request for a larger terminal.
  void resized();

  // Paints the given rows (bit r-1 for row r) of the grid.
  void show(const TextGrid& grid, std::bitset<Console::Rows> rows);
  // Where the cursor is shown and how, applied at the next update().
  void placeCursor(int row, int column, bool visible, Console::CursorShape shape);
  // Sends what has changed to the terminal, in one write.
  void update();
  // The next update repaints the whole terminal.
  void forgetScreen();

  // Hands the terminal over (normal modes, normal screen, cleared).
  void suspend();
  // Takes it back after suspend(); the caller repaints everything.
  void resume();
  // Sets the program's modes again after a stop that the shell came
  // between; the caller repaints everything.
  void retake();
  // Blanks the whole terminal and hides the cursor, for a picture.
  void blankForPicture();
  // Bytes straight to the terminal.
  void writeRaw(const std::string& bytes);
  // The terminal's size in cells and, where it tells, in pixels.
  void size(int* columns, int* rows, int* pixelWidth, int* pixelHeight) const;

  // Ends curses and gives the terminal back; safe to call twice.
  void end();

  // The window keys are read from (never drawn into, so reading never
  // repaints anything).
  WINDOW* inputWindow() const { return input_; }
  // Turns the terminal's mouse reports on; false when it has none.
  bool enableMouse();

 private:
  // Throws when the terminal description has no cursor addressing.
  static void refuseUnaddressable();
  // The refusal of a terminal without cursor addressing.
  static std::runtime_error unaddressable();
  // Starts curses with screens one column wide: curses draws nothing, and
  // a full-size screen of its own would be three copies of the terminal.
  void startCurses();
  // The line-drawing pieces as curses' tables give them for this terminal.
  static ScreenPainter::LineDrawings lineDrawings();
  // Turns the terminal's bracketed paste mode on or off.
  void setBracketedPaste(bool on);
  // Reads the terminal's size into columns_ and rows_.
  void readSize();
  // One dimension: the variable, the terminal's word, the description's.
  int sizeFrom(const char* variable, int told, const char* capabilityName, int fallback) const;
  void showTooSmall();
  // The bytes that blank the last row at the end as curses did, after the
  // cursor has been put there: empty when it would have left the row.
  std::string lastRowErase() const;
  // Hands the bytes that give the terminal back at Ctrl+Z to the signal
  // handler, for the terminal's present size.
  void noteSuspendSequence();
  void applyCursor();
  // Writes what the painter has gathered, in one write.
  void send();

  const Cp437Glyphs& glyphs_;
  SCREEN* screen_ = nullptr;
  WINDOW* input_ = nullptr;
  bool utf8_ = false;
  int colours_ = 0;
  bool fits_ = false;
  bool ended_ = false;
  bool mouseOn_ = false;
  int columns_ = Console::Columns;
  int rows_ = Console::Rows;
  int startRows_ = Console::Rows;  // the rows curses was started with
  std::unique_ptr<TerminalStrings> strings_;  // once curses has the description
  ScreenPainter::LineDrawings lines_{};
  std::unique_ptr<ScreenPainter> painter_;

  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  Console::CursorShape cursorShape_ = Console::ThinCursor;
  int cursorStyle_ = -1;  // the terminal cursor style last sent
};
