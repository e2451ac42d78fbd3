/*
 * Compares the built-in code page 437 table with the C library's iconv converter, then checks that
 * looking up a byte's character leads back to the same byte.
 */
#include "console/cp437_unicode.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// What the C library's converter makes of one byte, or 0 when it cannot.
char32_t convertedByLibrary(iconv_t converter, std::uint8_t byte) {
  char in = static_cast<char>(byte);
  unsigned char out[4] = {};
  char* inPtr = &in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1;
  size_t outLeft = sizeof out;
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return 0;
  // UCS-4LE puts the lowest byte first, so 0x82 arrives as E9 00 00 00 and is put together as
  // 0xE9.
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(Cp437UnicodeTest, TheBuiltInTableAgreesWithTheLibraryConverter) {
  iconv_t converter = iconv_open("UCS-4LE", "CP437");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "the C library has no code page 437 converter";
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == 0x7F) continue;  // a control position: the PC's own glyph
    auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(Cp437Unicode::table().unicode(byte), convertedByLibrary(converter, byte)) << "byte " << b;
  }
  iconv_close(converter);
}

TEST(Cp437UnicodeTest, EveryPrintableByteIsFoundAgainFromItsCharacter) {
  const Cp437Unicode& t = Cp437Unicode::table();
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == 0x7F) continue;
    // If two of these bytes shared a character, one of them would fail here, because byteFor can
    // return only one byte.
    EXPECT_EQ(t.byteFor(t.unicode(static_cast<std::uint8_t>(b))), b) << "byte " << b;
  }
}

}  // namespace
