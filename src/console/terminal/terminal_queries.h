#pragma once

#include <string>

// The queries about pictures sent to the terminal. Each ends in the
// device-attributes request, which every terminal of the VT line answers,
// and answers after the queries before it: its reply ends the wait whether
// or not the others were understood.
namespace terminal_queries {

// Kitty graphics (a one-pixel query the terminal only checks), the text
// area and a cell in pixels, and the device attributes (sixel among them).
std::string firstPicture();
// The largest sixel graphic the terminal shows now.
std::string sixelLimit();
// After a resize: the sizes again, and the sixel limit for sixel.
std::string afterResize(bool sixel);

}  // namespace terminal_queries
