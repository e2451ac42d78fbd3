#pragma once

#include <functional>

#include "screen/next_step.h"
#include "screen/session.h"

// Clears the page and draws it whole for the document's topLine: cursor to
// row 1, column 1; then drawRows.
NextStep drawPage(Session& session);

// Fills rows firstDrawRow to lastDrawRow with their source lines and link
// words (reloading the window first when the page lies outside it), the
// status row after a full page; then the command loop's first entry. A
// failed reload is returned as a failure, and the step can be run again.
NextStep drawRows(Session& session);

// Draws again the characters of text row r that stand in columns first to
// last, in the colours the page gives them (normal or link word), or with
// those colours reversed. The print position moves.
void drawCells(Session& session, int row, int firstColumn, int lastColumn, bool reversed);

// drawPage as one repeatable step, then `after` once the page stands (not
// after a failure): for the moves that put the cursor or a mark on the page
// a draw has just made.
NextStep drawPageThen(Session& session, std::function<void()> after);
