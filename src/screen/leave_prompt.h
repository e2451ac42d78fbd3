#pragma once

#include "screen/next_step.h"
#include "screen/session.h"

// Esc at a file-name prompt of either program: back to the page of the
// document still loaded, untouched and as modified as it was; with none
// loaded (at start-up) there is nothing to go back to, so `end` follows,
// the program's own quit.
NextStep leaveFileNamePrompt(Session& session, NextStep end);
