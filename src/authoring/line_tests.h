#pragma once

#include <string>
#include <string_view>

#include "screen/session.h"

// The tests a source line held at load must pass, and the reports that end
// the program when one fails.

// What is wrong with a line; a tab outweighs a length fault, since its
// report is the one left on the screen.
enum class LineFault { None, TooLong, HasTab };

// The longest line the page can show.
constexpr int MaxLineCharacters = 79;

LineFault lineFault(std::string_view line);

// Clears the page and shows the report for a faulty line of the text named,
// from row 10, ending with the two lines that say the program ends.
void showLineFault(Session& session, LineFault fault, const std::string& textName,
                   const std::string& line);
