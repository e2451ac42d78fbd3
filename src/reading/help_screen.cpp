#include "reading/help_screen.h"

// Placeholder until the help screen lands.
NextStep showHelp(Session&) { return NextStep::drawPage(); }
