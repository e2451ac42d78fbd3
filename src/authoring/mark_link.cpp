#include "authoring/mark_link.h"

// Placeholders until marking lands: the keys do nothing.
NextStep markLink(Session&, AuthoringState&) { return NextStep::commandLoopSecond(); }
NextStep cancelMark(Session&, AuthoringState&) { return NextStep::commandLoopSecond(); }
NextStep unmarkLink(Session&, AuthoringState&) { return NextStep::commandLoopSecond(); }
