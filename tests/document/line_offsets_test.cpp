#include "document/line_offsets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Offsets of `count` lines, line i being `length(i)` bytes long.
std::vector<std::int32_t> offsetsOf(int count, std::int64_t (*length)(int)) {
  std::vector<std::int32_t> offsets;
  std::int64_t at = 0;
  for (int i = 0; i < count; ++i) {
    offsets.push_back(static_cast<std::int32_t>(at));
    at += length(i);
  }
  return offsets;
}

// Every offset reads back as recorded, however far apart the lines lie.
TEST(LineOffsetsTest, EveryOffsetReadsBackAsRecorded) {
  const std::vector<std::vector<std::int32_t>> cases = {
      offsetsOf(1000, [](int) -> std::int64_t { return 81; }),
      offsetsOf(300, [](int i) -> std::int64_t { return i % 7 == 0 ? 0 : i; }),
      // One block's lines together longer than 64 KB, in the first block
      // and in a later one.
      offsetsOf(200, [](int i) -> std::int64_t { return i == 10 ? 70000 : 2; }),
      offsetsOf(500, [](int i) -> std::int64_t { return i == 400 ? 65536 : 80; }),
      offsetsOf(200, [](int) -> std::int64_t { return 1100; }),
      // Short lines, then one too long for a byte, then short ones again.
      offsetsOf(300, [](int i) -> std::int64_t { return i == 150 ? 300 : 81; }),
      offsetsOf(300, [](int i) -> std::int64_t { return 254 + i % 2; }),
      {0, 65535, 65535, 131070},
      {0, INT32_MAX},
  };
  for (const auto& offsets : cases) {
    LineOffsets table;
    table.reserve(offsets.size());
    for (std::int32_t o : offsets) table.push(o);
    ASSERT_EQ(table.size(), offsets.size());
    for (std::size_t k = 0; k < offsets.size(); ++k) EXPECT_EQ(table[k], offsets[k]) << "line " << k + 1;
  }
}

TEST(LineOffsetsTest, ClearStartsAnewAfterOffsetsFarApart) {
  LineOffsets table;
  table.push(0);
  table.push(100000);
  table.clear();
  EXPECT_TRUE(table.empty());
  for (std::int32_t o : {5, 10, 15}) table.push(o);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], 5);
  EXPECT_EQ(table[2], 15);
}

}  // namespace
