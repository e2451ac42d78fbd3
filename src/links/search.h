#pragma once

#include "screen/next_step.h"
#include "screen/session.h"

// S: asks for a word or phrase on the status row and shows the first line
// after the cursor's line that holds it on row 1.
NextStep findText(Session& session);
