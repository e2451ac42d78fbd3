/*
 * Checks how the bytes of a 16-entry colour map become EGA palette registers. A colour byte is
 * first reduced to a level from 0 to 3, with a rounding that depends on the variant, and the three
 * levels of an entry are then spread over the six bits of its register. The tests take these two
 * steps separately, then together through fromColourMap.
 */
#include "links/palette_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/ega_planes.h"
#include "harness/pcx_writer.h"

namespace {

// A colour byte and its level under each rounding. Levels lie 85 apart: 127 / 85 is 1.49 and 128 /
// 85 is 1.51, so nearest rounding changes between them, while cutting off stays at 1 until 170.
struct LevelCase {
  int value;
  int nearest;
  int cutOff;
};

// The edges of every level in both roundings.
const LevelCase levelCases[] = {
    {0, 0, 0},   {42, 0, 0},  {43, 1, 0},  {84, 1, 0},  {85, 1, 1},
    {127, 1, 1}, {128, 2, 1}, {169, 2, 1}, {170, 2, 2}, {212, 2, 2},
    {213, 3, 2}, {254, 3, 2}, {255, 3, 3},
};

// Puts one colour in the first three bytes and leaves the other entries black.
std::vector<std::uint8_t> mapWithEntryZero(int red, int green, int blue) {
  std::vector<std::uint8_t> map(PaletteTable::ColourMapSize, 0);
  map[0] = static_cast<std::uint8_t>(red);
  map[1] = static_cast<std::uint8_t>(green);
  map[2] = static_cast<std::uint8_t>(blue);
  return map;
}

// Joins the entries into one run of bytes, red, green, blue, as fromColourMap reads them.
std::vector<std::uint8_t> flatten(const PcxWriter::ColourMap& colours) {
  std::vector<std::uint8_t> map;
  for (const auto& entry : colours) map.insert(map.end(), entry.begin(), entry.end());
  return map;
}

}  // namespace

TEST(PaletteTableTest, LevelsRoundToNearestForAuthoringAndCutOffForReading) {
  for (const auto& c : levelCases) {
    auto value = static_cast<std::uint8_t>(c.value);
    EXPECT_EQ(PaletteTable::colourLevel(value, Variant::Authoring), c.nearest) << c.value;
    EXPECT_EQ(PaletteTable::colourLevel(value, Variant::Reading), c.cutOff) << c.value;
  }
}

// Level 2 sets the strong bit of a colour and level 1 the weak one; level 3 sets both, so white is
// 0x3F. Red uses 0x04 and 0x20, green 0x02 and 0x10, blue 0x01 and 0x08.
TEST(PaletteTableTest, LevelBitsGoToTheTwoThirdsAndOneThirdBitsOfTheirColour) {
  EXPECT_EQ(PaletteTable::registerValue(2, 0, 0), 0x04);
  EXPECT_EQ(PaletteTable::registerValue(1, 0, 0), 0x20);
  EXPECT_EQ(PaletteTable::registerValue(0, 2, 0), 0x02);
  EXPECT_EQ(PaletteTable::registerValue(0, 1, 0), 0x10);
  EXPECT_EQ(PaletteTable::registerValue(0, 0, 2), 0x01);
  EXPECT_EQ(PaletteTable::registerValue(0, 0, 1), 0x08);
  EXPECT_EQ(PaletteTable::registerValue(3, 3, 3), 0x3F);
}

TEST(PaletteTableTest, RedOf127And128InBothPrograms) {
  auto at127 = mapWithEntryZero(127, 0, 0);
  auto at128 = mapWithEntryZero(128, 0, 0);
  EXPECT_EQ(PaletteTable::fromColourMap(at127, Variant::Authoring).entry(0), 0x20) << "level 1";
  EXPECT_EQ(PaletteTable::fromColourMap(at127, Variant::Reading).entry(0), 0x20) << "level 1";
  EXPECT_EQ(PaletteTable::fromColourMap(at128, Variant::Authoring).entry(0), 0x04) << "level 2";
  EXPECT_EQ(PaletteTable::fromColourMap(at128, Variant::Reading).entry(0), 0x20) << "level 1";
}

// Both roundings agree on exact multiples of 85, so a map built from 0, 85, 170 and 255 gives the
// same registers in either variant.
TEST(PaletteTableTest, StandardColoursGiveTheStandardRegistersInBothPrograms) {
  auto map = flatten(PcxWriter::standardColours());
  EXPECT_EQ(PaletteTable::fromColourMap(map, Variant::Authoring).registers(), EgaPlanes::standardPalette());
  EXPECT_EQ(PaletteTable::fromColourMap(map, Variant::Reading).registers(), EgaPlanes::standardPalette());
}

TEST(PaletteTableTest, EntriesFollowTheMapInOrderAndMissingBytesCountAsZero) {
  // Entry 0 white, entry 1 red and green present but blue missing.
  std::vector<std::uint8_t> shortMap = {255, 255, 255, 170, 170};
  // Five bytes make one whole entry and two thirds of the next: 170 is level 2, so entry 1 is 0x04
  // | 0x02 = 0x06, with blue taken as 0.
  auto table = PaletteTable::fromColourMap(shortMap, Variant::Authoring);
  EXPECT_EQ(table.entry(0), 0x3F);
  EXPECT_EQ(table.entry(1), 0x06);
  for (int k = 2; k < PaletteTable::Entries; ++k) EXPECT_EQ(table.entry(k), 0) << k;
}
