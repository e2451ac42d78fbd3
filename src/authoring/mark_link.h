#pragma once

#include "authoring/authoring_state.h"
#include "screen/next_step.h"
#include "screen/session.h"

// Making and removing links. From the acceptance of its span until the
// second M or a cancel, the link being made is the last entry of the table,
// with its destination not yet set.

// M: the first press marks the link word's span (its own key loop); the
// second gives the pending link the line on the cursor row as destination.
NextStep markLink(Session& session, AuthoringState& state);

// Esc in the command loop while a mark is pending: drops the half-made link
// and shows the page where marking began.
NextStep cancelMark(Session& session, AuthoringState& state);

// U: removes the link under the cursor; the pending link itself is
// cancelled, and any other removal keeps the pending link last.
NextStep unmarkLink(Session& session, AuthoringState& state);
