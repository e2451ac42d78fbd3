#pragma once

#include "authoring/authoring_state.h"
#include "screen/next_step.h"
#include "screen/session.h"

// The authoring program's one error trap: names the failure, then goes back
// to a file-name prompt, runs the failed step again after the user has put
// the disk right, redraws the page, or ends the program.
NextStep errorTrap(Session& session, AuthoringState& state, int code, const NextStep& failed);
