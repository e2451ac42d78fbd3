#include "document/line_offsets.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // One at a time, all in one run, and a few alone then runs of 37 (which
  // cross block starts and the change of form).
  const std::vector<std::size_t> runs = {1, SIZE_MAX, 37};
  for (const auto& offsets : cases) {
    for (const std::size_t run : runs) {
      LineOffsets table;
      table.reserve(offsets.size());
      const std::vector<std::int64_t> wide(offsets.begin(), offsets.end());
      std::size_t k = run == 37 ? std::min<std::size_t>(3, wide.size()) : 0;
      for (std::size_t i = 0; i < k; ++i) table.push(offsets[i]);
      while (k < wide.size()) {
        const std::size_t n = std::min(run, wide.size() - k);
        if (run == 1) table.push(offsets[k]);
        else table.pushMany(wide.data() + k, n);
        k += n;
      }
      ASSERT_EQ(table.size(), offsets.size()) << "runs of " << run;
      for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(table[i], offsets[i]) << "line " << i + 1 << ", runs of " << run;
    }
  }
}

// Offsets dropped from the end and recorded again read back as if they had
// been recorded once, in every form and at every kind of block boundary.
TEST(LineOffsetsTest, OffsetsKeptOnlyToALineAreRecordedOnAsBefore) {
  const std::vector<std::vector<std::int32_t>> cases = {
      offsetsOf(200, [](int) -> std::int64_t { return 81; }),
      offsetsOf(200, [](int i) -> std::int64_t { return i == 100 ? 300 : 81; }),
      offsetsOf(200, [](int i) -> std::int64_t { return i == 100 ? 70000 : 81; }),
  };
  for (const auto& offsets : cases) {
    const std::vector<std::int64_t> wide(offsets.begin(), offsets.end());
    for (const std::size_t kept : {0, 1, 63, 64, 65, 130, 199}) {
      LineOffsets table;
      table.pushMany(wide.data(), wide.size());
      table.keepFirst(kept);
      ASSERT_EQ(table.size(), kept);
      table.pushMany(wide.data() + kept, wide.size() - kept);
      ASSERT_EQ(table.size(), offsets.size());
      for (std::size_t i = 0; i < offsets.size(); ++i)
        ASSERT_EQ(table[i], offsets[i]) << "line " << i + 1 << ", " << kept << " kept";
    }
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
