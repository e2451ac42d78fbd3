#pragma once

#include "screen/next_step.h"
#include "screen/session.h"

// H: the help screen of the keyboard and mouse commands, until the space
// bar; then the page again.
NextStep showHelp(Session& session);
