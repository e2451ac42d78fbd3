#pragma once

#include <string>
#include <string_view>

#include "document/text_encoding.h"
#include "screen/session.h"

// The tests a source line held at load must pass, and the reports that end
// the program when one fails.

// What is wrong with a line; a tab outweighs a length fault, since its
// report is the one left on the screen.
enum class LineFault { None, TooLong, HasTab };

// The longest line the page can show, in cells.
constexpr int MaxLineCharacters = 79;

// The faults of a line in the text's encoding: its length counts the cells
// its characters take.
LineFault lineFault(std::string_view line, TextEncoding encoding = TextEncoding::Cp437);

// Clears the page and shows the report for a faulty line of the text named,
// from row 10, ending with the two lines that say the program ends.
// The faulty line is shown in the text's encoding.
void showLineFault(Session& session, LineFault fault, const std::string& textName,
                   const std::string& line, TextEncoding encoding = TextEncoding::Cp437);
