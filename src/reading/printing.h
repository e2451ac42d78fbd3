#pragma once

#include "console/printer.h"
#include "screen/next_step.h"
#include "screen/session.h"

// P: prints the whole source text in numbered pages on the printer, as one
// job titled with the text's name; Esc stops it. Then the page again. A
// printer that cannot be opened, or a job the spooler refused, is named on
// the status row.
NextStep printDocument(Session& session, Printer& printer);
