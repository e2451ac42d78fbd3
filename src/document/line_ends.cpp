#include "document/line_ends.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// One search per line end, for what the wide search leaves.
std::size_t findEach(const char* from, std::size_t begin, std::size_t length, std::size_t most, std::size_t found,
                     std::uint32_t* ends) {
  while (found < most && begin < length) {
    const void* end = std::memchr(from + begin, '\n', length - begin);
    if (end == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(end) - from);
    ends[found++] = static_cast<std::uint32_t>(at);
    begin = at + 1;
  }
  return found;
}

#if defined(__SSE2__)
std::size_t ctz(std::uint64_t mask) { return static_cast<std::size_t>(__builtin_ctzll(mask)); }

// A bit for each LF among the 16 bytes at `from`, shifted to `place`.
std::uint64_t lineFeedBits(const char* from, int place) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
  return static_cast<std::uint64_t>(bits) << place;
}

// A bit for each LF among the 64 bytes at `from`.
std::uint64_t lineFeedMask(const char* from) {
  return lineFeedBits(from, 0) | lineFeedBits(from + 16, 16) | lineFeedBits(from + 32, 32) |
         lineFeedBits(from + 48, 48);
}
#endif

}  // namespace

std::size_t findLineEnds(const char* from, std::size_t length, std::size_t most, std::uint32_t* ends) {
  std::size_t found = 0;
  std::size_t block = 0;
#if defined(__SSE2__)
  // 64 bytes at a time: a line of text has about one line end in them, so
  // a search per line would cost more than its line.
  constexpr std::size_t Width = 64;
  for (; block + Width <= length; block += Width) {
    std::uint64_t mask = lineFeedMask(from + block);
    // Near the limit each end is counted against it.
    if (most - found <= Width) {
      for (; mask != 0 && found < most; mask &= mask - 1) ends[found++] = static_cast<std::uint32_t>(block + ctz(mask));
      if (found == most) return found;
      continue;
    }
    for (; mask != 0; mask &= mask - 1) ends[found++] = static_cast<std::uint32_t>(block + ctz(mask));
  }
#endif
  return findEach(from, block, length, most, found, ends);
}
