/*
 * Checks findLineEnds, which writes the offsets of newline bytes into a caller's array up to a
 * limit and returns how many it found. Each text also goes through a byte-by-byte search, and both
 * lists must agree. Chosen cases come first, then random texts.
 */
#include "document/line_ends.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// The line ends of `bytes` as a plain search finds them, at most `most`.
std::vector<std::uint32_t> endsOneByOne(const std::string& bytes, std::size_t most) {
  std::vector<std::uint32_t> ends;
  for (std::size_t k = 0; k < bytes.size() && ends.size() < most; ++k) {
    if (bytes[k] == '\n') ends.push_back(static_cast<std::uint32_t>(k));
  }
  return ends;
}

std::vector<std::uint32_t> endsFound(const std::string& bytes, std::size_t most) {
  // One slot more than the limit holds a marker no offset here reaches, so a write past the room
  // given shows up.
  std::vector<std::uint32_t> ends(most + 1, 0xffffffff);
  const std::size_t found = findLineEnds(bytes.data(), bytes.size(), most, ends.data());
  EXPECT_EQ(ends[most], 0xffffffff) << "written beyond the room given";
  // Drops the marker and the slots left unfilled, so the lists compare by length too.
  ends.resize(found);
  return ends;
}

// Line ends at the edges of the 16- and 64-byte steps, in runs that end
// inside a step, and limits that fall inside a step or just at its end.
TEST(LineEndsTest, FindsTheEndsAPlainSearchFindsUpToTheLimit) {
  struct Case {
    std::string bytes;
    std::size_t most;
  };
  const std::string blank(200, 'x');
  // Sizes must stay within the 200 bytes of blank, and each place below the size.
  auto with = [&](std::size_t size, std::vector<std::size_t> at) {
    std::string bytes = blank.substr(0, size);
    for (std::size_t k : at) bytes[k] = '\n';
    return bytes;
  };
  // With limit 5 the eight ends in 64 bytes stop at offset 32; limit 0 must write nothing.
  const std::vector<Case> cases = {
      {"", 4},
      {"no line end", 4},
      {"\n", 1},
      {"\r\n\r\n", 8},
      {with(64, {0, 15, 16, 31, 32, 47, 48, 63}), 8},
      {with(64, {0, 15, 16, 31, 32, 47, 48, 63}), 5},
      {with(65, {63, 64}), 1},
      {with(65, {63, 64}), 2},
      {with(130, {1, 70, 129}), 2},
      {with(130, {1, 70, 129}), 3},
      {with(200, {64, 127, 128, 199}), 10},
      {std::string(150, '\n'), 100},
      {std::string(150, '\n'), 64},
      {std::string(150, '\n'), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(endsFound(c.bytes, c.most), endsOneByOne(c.bytes, c.most)) << c.bytes.size() << " bytes, most " << c.most;
  }
}

TEST(LineEndsTest, AgreesWithAPlainSearchOnLinesOfEveryLength) {
  // The fixed seed lets a failing run be repeated by its number.
  std::mt19937 random(7);
  for (int run = 0; run < 300; ++run) {
    std::string bytes;
    const int lines = static_cast<int>(random() % 40);
    for (int i = 0; i < lines; ++i) bytes += std::string(random() % 140, 'a') + (random() % 2 ? "\r\n" : "\n");
    bytes += std::string(random() % 70, 'z');
    // Limits of 0 to 49 against 0 to 39 lines try both a limit that cuts the list short and one
    // never reached.
    const std::size_t most = random() % 50;
    ASSERT_EQ(endsFound(bytes, most), endsOneByOne(bytes, most)) << "run " << run;
  }
}

}  // namespace
