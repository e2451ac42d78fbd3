#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/glyph.h"

// The 80 by 25 text screen in memory, with the console's rules for the print
// position, the output window, wrapping and scrolling. Both backends keep
// their screen in one: the terminal shows it row by row (rows changed since
// the last showing are marked dirty), the headless console lets tests read it.
class TextGrid {
 public:
  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;  // 0-15
    std::uint8_t background = 0;  // 0-15
    bool blink = false;
    // The right half of a wide character (see glyph), nothing of its own.
    bool rightHalf = false;
    // A character from outside code page 437, or empty for the byte above.
    // A wide one stands in its first cell; the cell after it is its right
    // half.
    Glyph glyph;
    bool operator==(const Cell&) const = default;
    // The PC text attribute: background * 16 + foreground.
    int attribute() const { return background * 16 + foreground; }
  };
  using Row = std::array<Cell, Console::Columns>;

  TextGrid();

  void setOutputWindow(int lastRow) { windowLastRow_ = lastRow == 25 ? 25 : 24; }
  void setColours(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  void clear();
  void moveTo(int row, int column);
  void write(std::string_view text);
  // Writes one character from outside code page 437 in its cells; a wide one
  // that would stand half in column 80 shows as a blank there instead.
  void writeGlyph(const Glyph& glyph);
  void endLine();
  void scrollText(Console::Scroll direction, int attribute);
  void clearRow(int row, int attribute);
  // Every cell blank in light grey on black and the print position home, as
  // a display mode set leaves the screen.
  void blankAll();

  int currentRow() const { return row_; }
  int currentColumn() const { return column_; }
  Cell cell(int row, int column) const;
  Row row(int row) const;

  // Rows (bit r-1 for row r) changed since the last takeDirty().
  std::bitset<Console::Rows> takeDirty();
  void markAllDirty() { dirty_.set(); }

 private:
  // A cell as kept: four bytes, its glyph (when it has one) kept apart, as
  // only a few texts have any.
  struct StoredCell {
    std::uint8_t character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool blink : 1 = false;
    bool rightHalf : 1 = false;
    bool hasGlyph : 1 = false;  // its glyph stands in glyphs_
  };
  using StoredRow = std::array<StoredCell, Console::Columns>;

  StoredCell blankFor(int foreground, int background) const;
  // Gives the cell at row, column into `out`, whose glyph is empty.
  void readInto(Cell& out, int row, int column) const;
  // The glyph of a cell that has one, and the setting of it (an empty glyph
  // of width 1 is none).
  const Glyph& glyphAt(int row, int column) const;
  void setGlyph(int row, int column, const Glyph& glyph);
  // Moves row `from` over row `to`, glyphs included.
  void copyRow(int from, int to);
  void scrollUp(int firstRow, int lastRow, const StoredCell& blank);
  // Before a cell is overwritten: the other half of a wide character it is
  // part of becomes a blank, so that no half stands alone.
  void splitWide(int row, int column);
  // The wrap and the cell at the print position, ready to be filled.
  StoredCell& nextCell();
  void advance();

  std::array<StoredRow, Console::Rows> rows_{};
  // The glyphs, row by row; empty until the first glyph is written.
  std::vector<Glyph> glyphs_;
  std::bitset<Console::Rows> dirty_;
  int windowLastRow_ = 24;
  int foreground_ = 7;
  int background_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
};
