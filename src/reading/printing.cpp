#include "reading/printing.h"

// Placeholder until printing lands.
NextStep printDocument(Session&, Printer&) { return NextStep::drawPage(); }
