#pragma once

#include <curses.h>

#include <bitset>
#include <map>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/terminal/cp437_glyphs.h"
#include "console/terminal/output_batch.h"
#include "console/terminal/shown_cells.h"
#include "console/text_grid.h"

// Owns curses: starts and ends it, shows the text grid in the 80 by 25
// cells at the top left of curses' standard window (a short centred request
// for a larger terminal when it is smaller), places the cursor, hands the
// terminal over to a child and takes it back, and writes picture bytes.
class CursesScreen {
 public:
  // Starts curses on standard input and output with bracketed paste on;
  // throws std::runtime_error when the terminal type is unknown or cannot
  // place the cursor (a dumb terminal).
  explicit CursesScreen(const Cp437Glyphs& glyphs);
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  bool utf8() const { return utf8_; }
  // Colours of the terminal description: 0 when it has none.
  int colours() const { return colours_; }
  // The terminal has an alternate screen that the program's screen lives on.
  bool alternateScreen() const;
  // The bytes that give the terminal back from any state (for a signal).
  std::string resetSequence() const;

  // The terminal is at least 80 by 25.
  bool fits() const { return fits_; }
  // After a resize: the window back to 80 by 25 when the terminal is large
  // enough, else the request for a larger terminal.
  void resized();

  // Repaints the given rows (bit r-1 for row r) of the grid.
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
  // Blanks the whole terminal and hides the cursor, for a picture.
  void blankForPicture();
  // Bytes straight to the terminal, past curses.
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
  // Turns the terminal's bracketed paste mode on or off.
  void setBracketedPaste(bool on);
  // How a cell is drawn: its attributes, its colour pair, and whether it
  // shows as a blank (text in its background's colour).
  struct CellLook {
    attr_t attributes = A_NORMAL;
    int pair = 0;
    bool blank = false;
  };
  // The highest colour pair a narrow character (chtype) holds.
  static constexpr int MaxNarrowPair = 255;
  CellLook lookOf(const TextGrid::Cell& cell);
  CellLook newLook(const TextGrid::Cell& cell);
  // A cell of one printable ASCII character as a narrow character; false
  // for any other cell.
  bool narrowCell(const TextGrid::Cell& cell, chtype* out);
  // Hands count cells to the window from column first (from 0) of row r as
  // narrow characters, which curses takes in without measuring each; false,
  // and nothing handed over, when one of them is not narrow.
  bool showNarrow(int r, const TextGrid::Cell* cells, int first, int count);
  void buildCell(const TextGrid::Cell& cell, cchar_t* out);
  // Hands a whole row (1 to 25) of the grid to the window.
  void showWholeRow(int r, const TextGrid::Row& row);
  // The wide characters of a glyph cell: itself on a UTF-8 terminal, its
  // plain stand-in elsewhere.
  void glyphText(const Glyph& glyph, wchar_t* text) const;
  int pairFor(int foreground, int background);
  void showTooSmall();
  // Blanks the standard window, the text screen's cells in it included.
  void eraseAll();
  // Copies the standard window for the next update, leaving the cursor
  // where the update ends (a blank, picture or too-small screen).
  void refreshWithoutCursor();
  void applyCursor();
  // Blanks that curses fills in are light grey on black, whatever the
  // terminal's own colours.
  void keepBlanksLightGreyOnBlack();

  const Cp437Glyphs& glyphs_;
  OutputBatch batch_;  // curses writes through it
  SCREEN* screen_ = nullptr;
  WINDOW* input_ = nullptr;
  bool utf8_ = false;
  int colours_ = 0;
  bool fits_ = false;
  bool ended_ = false;
  bool mouseOn_ = false;
  ShownCells shown_;  // what the standard window holds of the text screen
  std::map<std::pair<int, int>, int> pairs_;
  int lastLookKey_ = -1;  // the colours of the last cell looked at, and its look
  CellLook lastLook_;
  int nextPair_ = 1;

  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  Console::CursorShape cursorShape_ = Console::ThinCursor;
  int cursorStyle_ = -1;  // the terminal cursor style last sent
};
