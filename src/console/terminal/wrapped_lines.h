#pragma once

#include <string_view>
#include <vector>

// A message cut at its blanks into lines of at most `width` characters
// (at least one), for a terminal too narrow to show it on one row. A word
// longer than a line is cut where the line ends.
std::vector<std::string_view> wrappedLines(std::string_view text, int width);
