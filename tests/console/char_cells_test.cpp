/*
 * Checks how many terminal cells a character takes, which plain character can stand in for it, and
 * how code page 437 bytes and Unicode characters convert both ways. The first test walks a table
 * and names a failing code point in hex; the others ask for single conversions.
 */
#include "console/char_cells.h"

#include <gtest/gtest.h>

#include "console/cp437_unicode.h"

namespace {

using unicode::CharClass;

TEST(CharCellsTest, CharactersTakeTheCellsATerminalGivesThem) {
  struct {
    char32_t c;
    CharClass kind;
  } cases[] = {
      {U'a', CharClass::Single},    {0xE9, CharClass::Single},       {0x0436, CharClass::Single},
      {0x4E2D, CharClass::Wide},    {0xAC00, CharClass::Wide},       {0xFF21, CharClass::Wide},
      {0x1F600, CharClass::Wide},   {0x0301, CharClass::Joining},    {0x20DD, CharClass::Joining},
      {0x0007, CharClass::Unshowable}, {0x0085, CharClass::Unshowable}, {0x0378, CharClass::Unshowable},
      {0xD800, CharClass::Unshowable}, {0x110000, CharClass::Unshowable}, {0xFFFD, CharClass::Single},
  };
  for (const auto& k : cases)
    EXPECT_EQ(unicode::charClass(k.c), k.kind) << "U+" << std::hex << static_cast<unsigned>(k.c);
}

TEST(CharCellsTest, PlainStandInsDropAccentsAndKnowNothingElse) {
  EXPECT_EQ(unicode::plainStandIn(0xE9), 'e');
  EXPECT_EQ(unicode::plainStandIn(0xC7), 'C');
  EXPECT_EQ(unicode::plainStandIn(0x201C), '"');
  EXPECT_EQ(unicode::plainStandIn(0x0436), '?');
  EXPECT_EQ(unicode::plainStandIn(0x4E2D), '?');
}

TEST(CharCellsTest, CodePage437MapsBothWays) {
  const Cp437Unicode& t = Cp437Unicode::table();
  EXPECT_EQ(t.unicode(0x82), 0xE9u);
  EXPECT_EQ(t.byteFor(0xE9), 0x82);
  EXPECT_EQ(t.byteFor(0x2591), 0xB0);
  EXPECT_EQ(t.byteFor(0x4E2D), -1);
  EXPECT_EQ(t.byteFor(U'A'), 'A');
  // The second argument lists the control bytes to pass through: \r, \n and \x0c come out
  // unchanged, while \x01 is not listed and becomes its glyph U+263A, the bytes E2 98 BA.
  EXPECT_EQ(t.toUtf8("caf\x82\r\n\x0c\x01", "\r\n\x0c"), "caf\xC3\xA9\r\n\x0c\xE2\x98\xBA");
}

}  // namespace
