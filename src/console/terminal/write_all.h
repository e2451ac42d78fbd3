#pragma once

#include <string_view>

// Writes all of the bytes to the descriptor, going on after an interrupted
// write and waiting while a non-blocking one (a terminal that a child left
// so) is full. Stops at any other error: the terminal is gone.
void writeAll(int fd, std::string_view bytes);
