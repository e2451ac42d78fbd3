#pragma once

#include <cstddef>

#include "screen/session.h"

// The text a search found, drawn in reverse of its colours on the page
// until the next key or click.

// Marks bytes firstByte up to endByte of the line on a text row: the
// characters holding them, as far as they stand within the row's 80
// columns, are drawn reversed. The visible cursor goes back to its cell.
void markMatch(Session& session, int row, std::size_t firstByte, std::size_t endByte);

// Draws the marked characters in their own colours again and forgets the
// mark; nothing when none is marked. The visible cursor goes back to its
// cell.
void unmarkMatch(Session& session);
