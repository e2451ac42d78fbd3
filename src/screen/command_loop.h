#pragma once

#include <optional>

#include "screen/next_step.h"
#include "screen/session.h"

// A program's own part of the command loop: its command keys and what a
// click on the text does. The cursor, paging, scrolling and mouse rules are
// shared.
class CommandTable {
 public:
  virtual ~CommandTable() = default;
  // The step for one of the program's command keys (tested before the
  // movement keys), or nothing when the key is not one of them.
  virtual std::optional<NextStep> command(KeyCode key) = 0;
  // A click released on text row (rows 1 to 24), the cursor already moved
  // there for a left click: button 1 follows the link, button 2 goes back.
  virtual NextStep clickOnText(int buttons) = 0;
};

// First entry: the visible block cursor at cursorRow, cursorColumn; then
// the second entry.
NextStep commandLoopFirst(Session& session);

// Second entry: shows the mouse pointer, then reads keys (and the mouse)
// until one of them names a next step.
NextStep commandLoopSecond(Session& session, CommandTable& commands);

// The text moves down by one line: the line above comes in on row 1.
NextStep scrollTextDown(Session& session);
// The text moves up by one line: the next line comes in on row 24.
NextStep scrollTextUp(Session& session);
