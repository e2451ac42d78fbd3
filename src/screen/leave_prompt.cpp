/*
 * Tells whether a document is loaded by the window's first line, 0 meaning none.
 */
#include "screen/leave_prompt.h"

NextStep leaveFileNamePrompt(Session& s, NextStep end) {
  if (s.document.window.firstLine() == 0) return end;
  return NextStep::drawPage();
}
