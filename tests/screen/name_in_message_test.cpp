/*
 * Checks how over-long names are cut in the middle so that a message fits its row.
 * shortenedInMiddle gives a name back whole when it fits the room, and otherwise keeps its start
 * and end around three dots. The two message functions cut the names in this way and leave the
 * fixed text whole.
 */
#include "screen/name_in_message.h"

#include <gtest/gtest.h>

#include "document/text_encoding.h"

#include <string>

namespace {

TEST(ShortenedInMiddle, KeepsStartAndEndAroundTheEllipsis) {
  struct Case {
    std::string name;
    std::size_t room;
    std::string expected;
  };
  // The dots take 3 of the room and the start gets the odd character: room 8 leaves 5, split 3 and
  // 2, which gives STO...XT. Below room 3 the dots themselves are cut.
  const Case cases[] = {
      {"STORY.TXT", 9, "STORY.TXT"},
      {"STORY.TXT", 20, "STORY.TXT"},
      {"STORY.TXT", 8, "STO...XT"},
      {"STORY.TXT", 7, "ST...XT"},
      {"ABCDEFGHIJ", 4, "A..."},
      {"ABCDEFGHIJ", 3, "..."},
      {"ABCDEFGHIJ", 1, "."},
      {"ABCDEFGHIJ", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    const std::string shortened = shortenedInMiddle(c.name, c.room);
    EXPECT_EQ(shortened, c.expected) << c.name << " in " << c.room;
    EXPECT_LE(shortened.size(), c.room) << c.name;
  }
}

TEST(MessageWithName, TheWholeMessageFitsItsRowAndTheFixedPartsStay) {
  const std::string before = "Several files are named ";
  const std::string after = ". ";
  const std::string longName(200, 'N');
  // The fixed parts take 24 + 2 characters and leave 54 for the name with its .EXE. Lengths 0 and
  // 1 stay whole, while 54 makes a name of 58 and is cut.
  for (std::size_t length : {0u, 1u, 54u, 55u, 56u, 200u}) {
    const std::string name = longName.substr(0, length) + ".EXE";
    const std::string message = messageWithName(before, name, after, 80);
    EXPECT_LE(message.size(), 80u) << length;
    EXPECT_EQ(message.substr(0, before.size()), before);
    EXPECT_EQ(message.substr(message.size() - after.size()), after);
    if (before.size() + name.size() + after.size() <= 80) {
      EXPECT_EQ(message, before + name + after);
    } else {
      EXPECT_EQ(message.size(), 80u);
      EXPECT_NE(message.find("..."), std::string::npos);
      EXPECT_NE(message.find(".EXE. "), std::string::npos) << "the end of the name stays";
    }
  }
  EXPECT_EQ(messageWithName("File ", "X", " not found.", 3), "File  not found.")
      << "fixed text longer than the row is left whole";
}

TEST(MessageWithNames, BothNamesGiveWayAndAShortOneLeavesItsRoomToTheOther) {
  const std::string before = "The file ";
  const std::string middle = " specified by ";
  // When both names are too long, 57 is split into 28 and 29, the odd character going to the
  // second. With 10 and 60 the first stays whole and the second gets 57 - 10 = 47.
  struct Case {
    std::size_t first, second;  // name lengths
    std::size_t firstKept, secondKept;
  };
  // 80 - 23 fixed characters leave 57 for the two names.
  for (const Case c : {Case{10, 20, 10, 20}, Case{10, 60, 10, 47}, Case{60, 10, 47, 10}, Case{60, 60, 28, 29},
                       Case{28, 40, 28, 29}, Case{0, 0, 0, 0}}) {
    const std::string first(c.first, 'F');
    const std::string second(c.second, 'S');
    const std::string message = messageWithNames(before, first, middle, second, 80);
    EXPECT_LE(message.size(), 80u);
    const std::size_t at = message.find(middle);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(message.substr(0, before.size()), before);
    EXPECT_EQ(at - before.size(), c.firstKept) << c.first << " " << c.second;
    EXPECT_EQ(message.size() - at - middle.size(), c.secondKept) << c.first << " " << c.second;
  }
}

}  // namespace

namespace {

TEST(ShortenedInMiddle, AUtf8NameIsCutBetweenItsCharacters) {
  const std::string name = "\xD0\xB4\xD0\xBE\xD0\xBC\xD0\xB4\xD0\xBE\xD0\xBC.txt";  // домдом.txt, 16 bytes
  // Room 10 less the dots is 7 bytes: 4 at the start, which are two whole two-byte letters, and 3
  // at the end.
  const std::string shortened = shortenedInMiddle(name, 10);
  EXPECT_EQ(shortened, "\xD0\xB4\xD0\xBE...txt");
  bool multiByte = false;
  EXPECT_TRUE(isValidUtf8(shortened, multiByte));
  EXPECT_EQ(shortenedInMiddle("caf\x82\x82\x82\x82.txt", 9), "caf...txt") << "code page 437 bytes as before";
}

}  // namespace
