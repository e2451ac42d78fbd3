#pragma once

#include "screen/next_step.h"
#include "screen/session.h"

// Which way Tab goes through the links of the text.
enum class TabDirection { Forward, Backward };

// Tab (forward) and Shift-Tab (backward): the cursor to the first column of
// the next link after the cursor's cell (the previous one before it), links
// taken in the order line, first column, entry number. Links on lines
// outside the text, or starting past their line's end or column 80, are
// passed over. A link on the page is reached by moving the cursor only; one
// off the page is brought to row 1 by a page draw. With no such link: a
// beep, and nothing moves. A window reload that fails is returned as a
// failure with the page and the cursor as they were.
NextStep tabToLink(Session& session, TabDirection direction);
