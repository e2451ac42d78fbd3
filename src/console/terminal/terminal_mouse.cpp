/*
 * Answers mouse questions from the session's shared state, which each poll moves on by at most one
 * queued event.
 */
#include "console/terminal/terminal_mouse.h"

#include <cstdlib>
#include <cstring>

bool TerminalMouse::available() {
  const char* setting = std::getenv("QUILLVANE_MOUSE");
  if (setting != nullptr && std::strcmp(setting, "off") == 0) return false;
  return session_.screen.enableMouse();
}

MouseDevice::State TerminalMouse::poll() {
  session_.takeInput();
  // With no event queued, the last state is repeated.
  if (session_.visible() && session_.pump.hasMouseEvent()) session_.mouseState = session_.pump.nextMouseEvent();
  return session_.mouseState;
}
