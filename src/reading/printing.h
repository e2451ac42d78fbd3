#pragma once

#include "console/printer.h"
#include "screen/next_step.h"
#include "screen/session.h"

// P: prints the whole source text in numbered pages on the printer; Esc
// stops it. Then the page again. A printer that cannot be opened is named
// on the status row, and nothing is printed.
NextStep printDocument(Session& session, Printer& printer);
