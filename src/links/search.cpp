#include "links/search.h"

// Placeholder until the search lands: the key does nothing.
NextStep findText(Session&) { return NextStep::commandLoopSecond(); }
