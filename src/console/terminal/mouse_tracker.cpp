/*
 * Turns each report into a wheel key or a mouse state, carrying the held buttons over in buttons_
 * from one report to the next.
 */
#include "console/terminal/mouse_tracker.h"

#include <algorithm>

#include "console/console.h"

MouseTracker::Outcome MouseTracker::take(const Report& report) {
  Outcome out;
  if (report.button == Button::WheelUp || report.button == Button::WheelDown) {
    if (report.action == Action::Press)
      out.key = report.button == Button::WheelUp ? Key::CtrlPgUp : Key::CtrlPgDn;
    return out;
  }
  // The cells a larger terminal has around the screen are no part of it.
  const bool outside = report.column < 0 || report.column >= Console::Columns || report.row < 0 ||
                       report.row >= Console::Rows;
  // Releases go on, as a button let go outside would otherwise stay held.
  if (outside && report.action == Action::Press) return out;
  // The middle button has no bit, so it reports the position with the buttons unchanged.
  int bit = report.button == Button::Left ? 1 : report.button == Button::Right ? 2 : 0;
  if (report.action == Action::Press) buttons_ |= bit;
  else buttons_ &= ~bit;
  int column = std::clamp(report.column, 0, Console::Columns - 1);
  int row = std::clamp(report.row, 0, Console::Rows - 1);
  // Cells become units of 8: a release at column 100, row 10 is clamped to column 79 and gives
  // 632, 80.
  out.state = MouseDevice::State{column * 8, row * 8, buttons_};
  return out;
}
