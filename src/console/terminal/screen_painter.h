#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/terminal/cp437_glyphs.h"
#include "console/terminal/shown_cells.h"
#include "console/terminal/terminal_strings.h"
#include "console/text_grid.h"

// Turns the text screen into the bytes that show it on a terminal, knowing
// what the terminal already shows: only changed cells are sent, each change
// of colours once, and the cursor is moved only where the next cell is not.
// The screen stands at the terminal's top left; on a larger terminal the
// rest is blank in light grey on black. Bytes gather until the owner takes
// them and writes them in one go.
class ScreenPainter {
 public:
  // The line-drawing character for a piece, in the terminal's own set; 0
  // when it has none (the piece then shows as its plain stand-in).
  struct LineDrawing {
    char character = 0;
    bool inSet = false;  // sent inside the line-drawing set
  };
  using LineDrawings = std::array<LineDrawing, 32>;

  // colours: as the terminal description gives them (0 for none); utf8:
  // characters go out as UTF-8, else as their plain and line-drawing
  // stand-ins.
  ScreenPainter(const TerminalStrings& strings, const Cp437Glyphs& glyphs, const LineDrawings& lines, bool utf8,
                int colours);

  // The terminal's content is unknown: the next painting clears it first,
  // and the cursor's place and visibility are sent again.
  void forget();
  // The terminal's size, for the blanks around the screen.
  void setSize(int columns, int rows);
  // Clears the terminal and paints every cell of it blank.
  void blankAll();
  // Paints the given rows (bit r-1 for row r) where they differ from what
  // the terminal shows.
  void paint(const TextGrid& grid, std::bitset<Console::Rows> rows);
  // Plain ASCII text at row, column (from 0) in the blanks' colours.
  void write(int row, int column, std::string_view text);
  // The cursor at row, column (from 1).
  void placeCursor(int row, int column);
  void showCursor(bool visible);
  // Attributes off and the cursor shown, as the terminal is handed back.
  void release();

  // The bytes gathered; the owner writes them and clears the string.
  std::string& bytes() { return out_; }

 private:
  // How a cell shows: the terminal's attributes and colours.
  struct Look {
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    int foreground = -1;  // -1: the terminal's own
    int background = -1;
    bool operator==(const Look&) const = default;
  };
  // A look, and whether the cell shows as a blank (text in its background).
  struct CellLook {
    Look look;
    bool blank = false;
  };

  // Clears the terminal once after forget().
  void clearIfForgotten();
  CellLook lookOf(const TextGrid::Cell& cell);
  CellLook newLook(const TextGrid::Cell& cell) const;
  Look blankLook() const;
  void setLook(const Look& look);
  void setLineDrawing(bool on);
  void moveTo(int row, int column);
  // Sends one cell at row, column (from 0); left is the cell before it.
  void paintCell(int row, int column, const TextGrid::Cell& cell, const TextGrid::Cell* left);
  // Sends the cell as paintCell does, wherever it is.
  void paintAt(int row, int column, const TextGrid::Cell& cell, const TextGrid::Cell* left);
  // The last cell of a terminal that scrolls when it is written there: sent
  // beside it and pushed into place by an insert, the cell before it then
  // sent again. Left alone where the terminal cannot insert.
  void paintCorner(int row, int column, const TextGrid::Cell& cell, const TextGrid::Cell* left);
  void paintRun(int row, const TextGrid::Row& cells, int first, int count);
  // Where the blanks on black that end a run reaching the row's end begin,
  // when there are enough of them to erase; `end` otherwise.
  int blankTail(const TextGrid::Row& cells, int first, int end);
  // A printable ASCII character of code page 437, shown as itself.
  static bool plainAscii(const TextGrid::Cell& cell);
  // The cell's colours are the last looked at, and in force on the terminal.
  bool sameLookAsLast(const TextGrid::Cell& cell) const;
  static int lookKey(const TextGrid::Cell& cell);
  // The character's bytes; true when it goes in the line-drawing set.
  bool cellText(const TextGrid::Cell& cell, const TextGrid::Cell* left, std::string& text) const;
  // Blanks from column first to last (from 0) of a row.
  void blanks(int row, int first, int last);
  // Counts a character sent at the cursor: width columns further on.
  void advance(int width);

  const TerminalStrings& strings_;
  const Cp437Glyphs& glyphs_;
  const LineDrawings& lines_;
  const bool utf8_;
  const int colours_;
  std::string out_;
  ShownCells shown_;
  int columns_ = Console::Columns;
  int rows_ = Console::Rows;
  bool forgotten_ = true;
  bool clearedToBlanks_ = false;  // the last clear left every cell a blank of the screen

  // The terminal's state as sent; set afresh by the clear after forget().
  Look look_;
  bool lineDrawing_ = false;
  int row_ = -1;  // the cursor, from 0; -1 when unknown
  int column_ = -1;
  int cursorVisible_ = -1;  // -1 unknown

  int lastLookKey_ = -1;  // the colours of the last cell looked at, and its look
  CellLook lastLook_;
  std::string text_;  // one cell's bytes, reused
};
