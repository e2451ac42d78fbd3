#pragma once

#include <cstddef>
#include <cstdint>

// Finds line ends (LF bytes) in a run of bytes many at a time, for passing
// over thousands of lines without a search per line.
//
// Writes to `ends` the positions, counted from `from`, of the first LF
// bytes of from[0, length), at most `most` of them and in order; gives how
// many it wrote. Fewer than `most` means there is no further LF in the run.
std::size_t findLineEnds(const char* from, std::size_t length, std::size_t most, std::uint32_t* ends);
