#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/mouse.h"

// The console in memory, driven by a script of key presses and mouse events
// in one ordered queue. Tests assert on the cells; a failing test prints
// dump().
class HeadlessConsole : public Console, public MouseDevice {
 public:
  struct Cell {
    std::uint8_t character = ' ';
    int foreground = 7;  // 0-15
    int background = 0;  // 0-15
    bool blink = false;
    int attribute() const { return background * 16 + foreground; }
  };

  // Thrown when the program waits for input that the script does not hold.
  struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  HeadlessConsole();

  // --- Script ---------------------------------------------------------
  void pressKey(KeyCode key);
  void pressKeys(std::initializer_list<KeyCode> keys);
  // Its characters, then Enter.
  void typeLine(const std::string& text);
  // Its characters only.
  void typeText(const std::string& text);
  // The pointer moves to a cell (1-based) with these buttons held.
  void mouseEvent(int column, int row, int buttons);
  // A press and then its release on a cell.
  void click(int column, int row, int buttons);
  void setMouseAvailable(bool available) { mouseAvailable_ = available; }
  bool scriptEmpty() const { return script_.empty(); }
  size_t scriptLength() const { return script_.size(); }

  // --- Inspection -------------------------------------------------------
  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The 80 characters of a row, as code page 437 bytes.
  std::string rowText(int row) const;
  // The row's text without trailing blanks.
  std::string rowTrimmed(int row) const;
  // 25 text rows, then the attribute of every cell (two hex digits, a '*'
  // after a blinking one), one row per line.
  std::string dump() const;
  int beepCount() const { return beeps_; }
  bool cursorVisible() const { return cursorVisible_; }
  CursorShape cursorShape() const { return cursorShape_; }
  bool pointerVisible() const { return pointerVisible_; }
  // Mouse requests that reached the device (polls of the buttons).
  int mousePolls() const { return mousePolls_; }

  // --- Console --------------------------------------------------------
  void setOutputWindow(int lastRow) override { windowLastRow_ = lastRow; }
  int outputWindowLastRow() const override { return windowLastRow_; }
  void setColours(int foreground, int background) override;
  int foreground() const override { return foreground_; }
  int background() const override { return background_; }
  void clear() override;
  void moveTo(int row, int column) override;
  void setCursor(bool visible, CursorShape shape) override;
  void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void write(std::string_view text) override;
  void endLine() override;
  void scrollText(Scroll direction, int attribute) override;
  void clearRow(int row, int attribute) override;
  int currentRow() const override { return row_; }
  int currentColumn() const override { return column_; }
  KeyCode readKey() override;
  void idle() override;
  void beep() override { ++beeps_; }

  // --- MouseDevice ------------------------------------------------------
  bool available() override { return mouseAvailable_; }
  State poll() override;
  State current() const override { return mouse_; }
  void setPointerVisible(bool visible) override { pointerVisible_ = visible; }

 private:
  struct Event {
    bool isMouse = false;
    KeyCode key = 0;
    State mouse;
  };

  void scrollWindowUp(int firstRow, int lastRow, const Cell& blank);
  Cell blankCell(int attribute) const;
  Cell currentBlank() const;

  std::array<std::array<Cell, Columns>, Rows> cells_{};
  int windowLastRow_ = 24;
  int foreground_ = 7;
  int background_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool wrapPending_ = false;
  bool cursorVisible_ = true;
  CursorShape cursorShape_ = ThinCursor;
  int beeps_ = 0;

  std::deque<Event> script_;
  bool mouseAvailable_ = true;
  bool pointerVisible_ = false;
  State mouse_;
  int mousePolls_ = 0;
  int idleWithoutProgress_ = 0;
};
