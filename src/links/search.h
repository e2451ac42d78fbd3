#pragma once

#include "screen/next_step.h"
#include "screen/session.h"

// S: asks on the status row for a word or phrase (remembered, upper-cased,
// as the next default) and gives the step that scans the text forward from
// the line after the cursor's; Esc at the prompt leaves the page as it was,
// cursor included. A match is drawn on row 1, the first occurrence on it
// reversed until the next key or click; no match says so and draws the
// page as it was. Each window reload is a step of its own: a
// reload that fails returns the failure with topLine as before the search,
// and running that step again goes on from the line it had reached.
NextStep findText(Session& session);

// N: the search again with the text of the last one, without the prompt,
// exactly as S followed by Enter on the default; with no search text yet,
// the prompt as S.
NextStep findNext(Session& session);
