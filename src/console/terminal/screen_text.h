#pragma once

#include <string>

#include "console/terminal/cp437_glyphs.h"
#include "console/text_grid.h"

// The rows of the text screen that hold more than blanks, in order, each
// without its trailing blanks and ended by a line feed, as the terminal
// shows characters outside curses (UTF-8 glyphs or their plain fallbacks).
// What an abnormal end leaves readable on the normal screen.
std::string rowsWithText(const TextGrid& grid, const Cp437Glyphs& glyphs, bool utf8);
