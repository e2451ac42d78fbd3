#pragma once

#include "authoring/authoring_state.h"
#include "screen/next_step.h"
#include "screen/session.h"

// M: the first press marks the link word's span; the second gives the
// pending link its destination line.
NextStep markLink(Session& session, AuthoringState& state);

// Esc in the command loop while a mark is pending: drops the half-made link
// and shows the page where marking began.
NextStep cancelMark(Session& session, AuthoringState& state);

// U: removes the link under the cursor.
NextStep unmarkLink(Session& session, AuthoringState& state);
