/*
 * Checks the fault reported for a line under each encoding, with cases on both sides of the
 * 79-cell limit. A table covers UTF-8 text, and a last check measures the same bytes as code page
 * 437.
 */
#include "authoring/line_tests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(LineTestsTest, AUtf8LineIsMeasuredInCells) {
  // Wide characters take two cells: 39 of them and a letter fill 79, while 40 need 80.
  struct {
    const char* what;
    std::string line;
    LineFault fault;
  } cases[] = {
      {"79 accented letters", repeated("\xC3\xA9", 79), LineFault::None},
      {"80 accented letters", repeated("\xC3\xA9", 80), LineFault::TooLong},
      {"39 wide characters and a letter", repeated("\xE6\x97\xA5", 39) + "x", LineFault::None},
      {"40 wide characters", repeated("\xE6\x97\xA5", 40), LineFault::TooLong},
      {"79 letters with combining marks", repeated("e\xCC\x81", 79), LineFault::None},
      {"a byte order mark takes no cell", "\xEF\xBB\xBF" + std::string(79, 'x'), LineFault::None},
      {"a tab", "caf\xC3\xA9\t", LineFault::HasTab},
  };
  for (const auto& c : cases) EXPECT_EQ(lineFault(c.line, TextEncoding::Utf8), c.fault) << c.what;
  // The 79 letters are 158 bytes.
  EXPECT_EQ(lineFault(repeated("\xC3\xA9", 79), TextEncoding::Cp437), LineFault::TooLong)
      << "code page 437 counts bytes";
}

}  // namespace
