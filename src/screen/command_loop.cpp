#include "screen/command_loop.h"

#include "screen/link_stops.h"
#include "screen/match_mark.h"
#include "screen/page_display.h"

namespace {

constexpr int TextRows = 24;
constexpr int StatusRow = 25;

// The status-row labels of the legend; the reading program's stand one
// column further right.
struct LegendLabels {
  int pgUpLast, homeFirst, homeLast, endFirst, endLast, pgDnFirst;
};

LegendLabels labelsFor(Variant variant) {
  int shift = variant == Variant::Reading ? 1 : 0;
  return {4 + shift, 6 + shift, 9 + shift, 71 + shift, 73 + shift, 75 + shift};
}

NextStep pageUp(Session& s) {
  int& top = s.document.topLine;
  if (top == 0) return NextStep::commandLoopSecond();
  top = top - 23 < 0 ? 0 : top - 23;
  return NextStep::drawPage();
}

NextStep pageDown(Session& s) {
  Document& d = s.document;
  if (d.topLine + 24 >= d.lineCount) return NextStep::commandLoopSecond();
  d.topLine += 23;
  if (d.topLine + 47 > d.lineCount) d.topLine = d.lineCount - 24;
  return NextStep::drawPage();
}

NextStep lastPage(Session& s) {
  Document& d = s.document;
  d.topLine = d.lineCount < 24 ? 0 : d.lineCount - 24;
  return NextStep::drawPage();
}

NextStep firstPage(Session& s) {
  s.document.topLine = 0;
  return NextStep::drawPage();
}

// The movement keys; nothing when the key is not one of them or does
// nothing here.
std::optional<NextStep> movementKey(Session& s, KeyCode key) {
  switch (key) {
    case Key::Up:
      if (s.cursorRow >= 2) {
        s.cursorRow -= 1;
        return NextStep::commandLoopFirst();
      }
      return scrollTextDown(s);
    case Key::Down:
      if (s.cursorLine() >= s.document.lineCount) return std::nullopt;
      if (s.cursorRow <= 23) {
        s.cursorRow += 1;
        return NextStep::commandLoopFirst();
      }
      return scrollTextUp(s);
    case Key::Left:
      s.cursorColumn = s.cursorColumn == 1 ? Console::Columns : s.cursorColumn - 1;
      return NextStep::commandLoopFirst();
    case Key::Right:
      s.cursorColumn = s.cursorColumn == Console::Columns ? 1 : s.cursorColumn + 1;
      return NextStep::commandLoopFirst();
    case Key::CtrlPgUp:
      return scrollTextDown(s);
    case Key::CtrlPgDn:
      return scrollTextUp(s);
    case Key::PgUp:
      return pageUp(s);
    case Key::PgDn:
      return pageDown(s);
    case Key::End:
      return lastPage(s);
    case Key::Home:
      return firstPage(s);
    // Each a step of its own, so that a window reload that fails is
    // repeated from the start.
    case Key::Tab:
      return NextStep::run([&s] { return tabToLink(s, TabDirection::Forward); });
    case Key::ShiftTab:
      return NextStep::run([&s] { return tabToLink(s, TabDirection::Backward); });
    default:
      return std::nullopt;
  }
}

// The pointer's cell after a click, the pointer hidden.
struct Click {
  int buttons, column, row;
};

// A click on the legend acts as the key under it; elsewhere on row 25 it
// does nothing.
NextStep clickOnLegend(Session& s, const Click& click) {
  const LegendLabels l = labelsFor(s.variant);
  const bool left = click.buttons == 1;
  if (click.column <= l.pgUpLast) return left ? pageUp(s) : scrollTextDown(s);
  if (click.column >= l.pgDnFirst) return left ? pageDown(s) : scrollTextUp(s);
  if (click.column >= l.homeFirst && click.column <= l.homeLast) return firstPage(s);
  if (click.column >= l.endFirst && click.column <= l.endLast) return lastPage(s);
  return NextStep::commandLoopSecond();
}

// Waits for the release of the buttons pressed, idling between polls.
void waitForRelease(Session& s) {
  while (s.mouseService(MouseDriver::Buttons) != 0) s.console.idle();
}

NextStep mouseAction(Session& s, CommandTable& commands, int buttons) {
  waitForRelease(s);
  s.hidePointer();
  Click click{buttons, s.mouseService(MouseDriver::Column), s.mouseService(MouseDriver::Row)};
  if (click.row == StatusRow) return clickOnLegend(s, click);
  if (click.row < 1 || click.row > TextRows) return NextStep::commandLoopSecond();
  if (buttons == 1) {
    s.cursorColumn = click.column;
    s.cursorRow = click.row;
    s.console.moveTo(s.cursorRow, s.cursorColumn);
    s.console.setCursor(true, Console::BlockCursor);
  }
  if (buttons == 1 || buttons == 2) return commands.clickOnText(buttons);
  return NextStep::commandLoopSecond();
}

}  // namespace

NextStep commandLoopFirst(Session& s) {
  s.console.moveTo(s.cursorRow, s.cursorColumn);
  s.console.setCursor(true, Console::BlockCursor);
  return NextStep::commandLoopSecond();
}

NextStep commandLoopSecond(Session& s, CommandTable& commands) {
  for (;;) {
    // The loop asks for the pointer at every pass; polling without pause,
    // that undoes the hides left by a draw or a scroll before any wait.
    s.showPointer();
    while (s.mousePresent && !s.mouse.pointerVisible()) s.showPointer();
    KeyCode key = s.console.readKey();
    if (key != Key::None) {
      unmarkMatch(s);
      if (auto next = commands.command(key)) return *next;
      if (auto next = movementKey(s, key)) {
        if (next->kind != StepKind::CommandLoopSecond) return *next;
        continue;  // a key that does nothing here: read the next one
      }
    }
    if (s.mousePresent) {
      int buttons = s.mouseService(MouseDriver::Buttons);
      if (buttons != 0) unmarkMatch(s);
      if (buttons != 0 && buttons != 3) return mouseAction(s, commands, buttons);
    }
    if (key == Key::None) s.console.idle();
  }
}

NextStep scrollTextDown(Session& s) {
  if (s.document.topLine == 0) return NextStep::commandLoopSecond();
  s.hidePointer();
  s.console.scrollText(Console::Scroll::Down, s.colours.normalAttribute());
  s.document.topLine -= 1;
  s.firstDrawRow = s.lastDrawRow = 1;
  return NextStep::drawRows();
}

NextStep scrollTextUp(Session& s) {
  Document& d = s.document;
  if (d.topLine + 24 >= d.lineCount) return NextStep::commandLoopSecond();
  s.hidePointer();
  d.topLine += 1;
  s.colours.setNormalColours();
  if (s.variant == Variant::Authoring) {
    // The authoring program's output window is rows 1 to 24: a line end on
    // row 24 scrolls exactly those rows.
    s.console.moveTo(TextRows, 1);
    s.console.endLine();
  } else {
    s.console.scrollText(Console::Scroll::Up, s.colours.normalAttribute());
  }
  s.firstDrawRow = s.lastDrawRow = TextRows;
  return NextStep::drawRows();
}
