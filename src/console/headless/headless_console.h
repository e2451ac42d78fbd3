#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/mouse.h"
#include "console/stop_request.h"
#include "console/text_grid.h"

// The console in memory, driven by a script of key presses and mouse events
// in one ordered queue. Tests assert on the cells; a failing test prints
// dump().
class HeadlessConsole : public Console, public MouseDevice {
 public:
  using Cell = TextGrid::Cell;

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
  // The characters of a UTF-8 text as a terminal delivers them: ASCII as
  // itself, every other character as its Unicode key.
  void typeUtf8(const std::string& text);
  // A UTF-8 text as a terminal delivers a bracketed paste of it (as
  // typeUtf8, "\n" and "\r" as Enter), each key marked pasted.
  void paste(const std::string& text);
  // The pointer moves to a cell (1-based) with these buttons held.
  void mouseEvent(int column, int row, int buttons);
  // A press and then its release on a cell.
  void click(int column, int row, int buttons);
  // A stop request (Ctrl+C, hang-up) where the script stands: the key read
  // or idle wait that reaches it throws StopRequest, as the terminal's does.
  void requestStop(StopRequest::Kind kind);
  void setMouseAvailable(bool available) { mouseAvailable_ = available; }
  bool scriptEmpty() const { return script_.empty(); }
  size_t scriptLength() const { return script_.size(); }

  // --- Inspection -------------------------------------------------------
  Cell cell(int row, int column) const { return grid_.cell(row, column); }
  // The 80 characters of a row, as code page 437 bytes.
  std::string rowText(int row) const;
  // The row's text without trailing blanks.
  std::string rowTrimmed(int row) const;
  // The row as a UTF-8 terminal shows it, without trailing blanks: code page
  // 437 cells as their glyphs, other characters as themselves, a wide
  // character once (its right half adds nothing).
  std::string rowUtf8(int row) const;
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
  void setOutputWindow(int lastRow) override { grid_.setOutputWindow(lastRow); }
  void setColours(int foreground, int background) override { grid_.setColours(foreground, background); }
  int foreground() const override { return grid_.foreground(); }
  int background() const override { return grid_.background(); }
  void clear() override { grid_.clear(); }
  void moveTo(int row, int column) override { grid_.moveTo(row, column); }
  void setCursor(bool visible, CursorShape shape) override;
  void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void write(std::string_view text) override { grid_.write(text); }
  void writeGlyph(const Glyph& glyph) override { grid_.writeGlyph(glyph); }
  bool utf8Locale() const override { return utf8Locale_; }
  // Whether the console stands for a terminal with a UTF-8 locale.
  void setUtf8Locale(bool utf8) { utf8Locale_ = utf8; }
  void endLine() override { grid_.endLine(); }
  void scrollText(Scroll direction, int attribute) override { grid_.scrollText(direction, attribute); }
  void clearRow(int row, int attribute) override { grid_.clearRow(row, attribute); }
  int currentRow() const override { return grid_.currentRow(); }
  int currentColumn() const override { return grid_.currentColumn(); }
  KeyCode readKey() override;
  KeyCode readLineKey() override;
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
    bool pasted = false;
    State mouse;
    bool isStop = false;
    StopRequest::Kind stop = StopRequest::Kind::Interrupt;
  };

  KeyCode nextKey(bool forLine);
  // Throws the stop request at the head of the script, if one is there.
  void takeStop();

  TextGrid grid_;
  bool cursorVisible_ = true;
  bool utf8Locale_ = false;
  CursorShape cursorShape_ = ThinCursor;
  int beeps_ = 0;

  std::deque<Event> script_;
  bool mouseAvailable_ = true;
  bool pointerVisible_ = false;
  State mouse_;
  int mousePolls_ = 0;
  int idleWithoutProgress_ = 0;
};
