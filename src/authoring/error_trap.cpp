#include "authoring/error_trap.h"

// Placeholder until the error trap lands.
NextStep errorTrap(Session&, AuthoringState&, int, const NextStep&) { return NextStep::end(1); }
