#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"

// Messages that hold a file name must still fit their row: a long name gives
// way in its middle, where its start and its extension stay readable.

// The name, or when it is longer than `room` characters, its start and end
// joined by "..." in exactly `room` characters (a room below 4 keeps only
// the start of the "...").
std::string shortenedInMiddle(std::string_view name, std::size_t room);

// before + name + after, the name shortened in its middle so that the whole
// is at most `row` characters long; the fixed parts are never cut.
std::string messageWithName(std::string_view before, std::string_view name, std::string_view after,
                            std::size_t row = Console::Columns);

// before + first + middle + second for a message that names two files, both
// names shortened in their middle as little as the row allows: a name
// shorter than its half of the room leaves the rest to the other.
std::string messageWithNames(std::string_view before, std::string_view first, std::string_view middle,
                             std::string_view second, std::size_t row = Console::Columns);

// What a space-bar wait leaves of the status row for its own text.
constexpr std::size_t SpaceBarRoom = Console::Columns - std::string_view("Press space bar to continue.").size();
