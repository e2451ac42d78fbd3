#include "console/terminal/terminal_console.h"

#include <curses.h>

void TerminalConsole::setCursor(bool visible, CursorShape shape) {
  session_.cursorVisible = visible;
  session_.cursorShape = shape;
}

KeyCode TerminalConsole::readKey() {
  session_.takeInput();
  // Keys wait while the screen cannot be seen.
  if (!session_.visible() || !session_.pump.hasKey()) return Key::None;
  return session_.pump.nextKey();
}

void TerminalConsole::idle() {
  session_.takeInput();
  if (session_.visible()) {
    if (session_.pump.hasKey()) return;
    // A mouse event that nobody polls is taken in as time passes.
    if (session_.pump.hasMouseEvent()) {
      session_.mouseState = session_.pump.nextMouseEvent();
      return;
    }
  }
  session_.waitForInput();
}

void TerminalConsole::beep() { ::beep(); }

bool TerminalConsole::utf8Locale() const { return session_.screen.utf8(); }
