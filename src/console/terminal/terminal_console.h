#pragma once

#include "console/console.h"
#include "console/terminal/terminal_session.h"

// The console on the terminal: the text screen in memory, shown through
// the terminal when the program reads or waits for input.
class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(TerminalSession& session) : session_(session) {}

  // The text operations act on the screen in memory.
  void setOutputWindow(int lastRow) override { grid().setOutputWindow(lastRow); }
  void setColours(int foreground, int background) override { grid().setColours(foreground, background); }
  int foreground() const override { return session_.grid.foreground(); }
  int background() const override { return session_.grid.background(); }
  void clear() override { grid().clear(); }
  void moveTo(int row, int column) override { grid().moveTo(row, column); }
  void setCursor(bool visible, CursorShape shape) override;
  void setCursorVisible(bool visible) override { session_.cursorVisible = visible; }
  void write(std::string_view text) override { grid().write(text); }
  void writeGlyph(const Glyph& glyph) override { grid().writeGlyph(glyph); }
  bool utf8Locale() const override;
  void endLine() override { grid().endLine(); }
  void scrollText(Scroll direction, int attribute) override { grid().scrollText(direction, attribute); }
  void clearRow(int row, int attribute) override { grid().clearRow(row, attribute); }
  int currentRow() const override { return session_.grid.currentRow(); }
  int currentColumn() const override { return session_.grid.currentColumn(); }
  // Keys typed while the terminal is too small to show the screen are
  // dropped by the input pump.
  KeyCode readKey() override;
  KeyCode readLineKey() override;
  // Shows the screen and sleeps in poll() until input or a resize.
  void idle() override;
  void beep() override;

 private:
  TextGrid& grid() { return session_.grid; }
  // The next key kept for a command (no pasted ones) or for a typed line.
  KeyCode nextKey(bool forLine);

  TerminalSession& session_;
};
