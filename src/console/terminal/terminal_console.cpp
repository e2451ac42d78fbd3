#include "console/terminal/terminal_console.h"

#include <curses.h>

#include "console/terminal/terminal_signals.h"

namespace {

// A stop signal noted since the last read is acted on before any key.
void takeStop() {
  if (const auto kind = terminal_signals::takeStop()) throw StopRequest{*kind};
}

}  // namespace

void TerminalConsole::setCursor(bool visible, CursorShape shape) {
  session_.cursorVisible = visible;
  session_.cursorShape = shape;
}

KeyCode TerminalConsole::readKey() { return nextKey(false); }

KeyCode TerminalConsole::readLineKey() { return nextKey(true); }

KeyCode TerminalConsole::nextKey(bool forLine) {
  takeStop();
  session_.takeInput();
  if (!session_.visible()) return Key::None;
  while (session_.pump.hasKey()) {
    const KeyDecoder::Decoded key = session_.pump.nextKey();
    if (!key.pasted || (forLine && pastedKeyFitsLine(key.key))) return key.key;
  }
  return Key::None;
}

void TerminalConsole::idle() {
  takeStop();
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
