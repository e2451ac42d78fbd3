#include "links/follow_link.h"

// Placeholders until link following lands: the keys do nothing.
int linkUnderCursor(const Session&, int) { return 0; }
NextStep followLink(Session&, bool, int) { return NextStep::commandLoopSecond(); }
NextStep goBack(Session&) { return NextStep::commandLoopSecond(); }
