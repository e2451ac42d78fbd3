#pragma once

#include "authoring/authoring_state.h"
#include "screen/next_step.h"
#include "screen/session.h"

// A step that writes the link index whole and then goes on with `then`. A
// failure is returned to the error trap, which can run the step again or,
// on Esc, give the save and `then` up; a pending mark's half-made link is
// never written.
NextStep saveStep(Session& session, AuthoringState& state, NextStep then);

// Asks whether to save a modified index, on the status row, before `then`;
// Y saves (through saveStep), N gives the changes up. Nothing is asked
// when the index is unchanged.
NextStep offerToSave(Session& session, AuthoringState& state, NextStep then);
