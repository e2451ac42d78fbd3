#pragma once

#include "screen/next_step.h"
#include "screen/session.h"

// The link under the cursor: the first entry, in table order, on the
// cursor's line whose span holds the cursor column; 0 when none. Entries
// beyond `usableCount` (a pending link without its destination) are not
// looked at.
int linkUnderCursor(const Session& session, int usableCount);

// J or a left click: follows the link under the cursor (a picture, a
// program, or a line). Only a J reports a miss.
NextStep followLink(Session& session, bool byKey, int usableCount);

// B or a right click: back to the page left by the latest line jump.
NextStep goBack(Session& session);
