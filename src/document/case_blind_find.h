#pragma once

#include <cstddef>
#include <string_view>

// Where text first holds capitals (a text already in capitals, as
// upperLetters makes it) as a run of consecutive bytes, the letters a to z
// of text taken as their capitals. Copies nothing: the search runs it on
// every line it scans. The byte index of the first match, or
// std::string_view::npos; an empty capitals is found at 0.
std::size_t findCaseBlind(std::string_view text, std::string_view capitals);
