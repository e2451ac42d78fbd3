#include "console/terminal/picture_encoder.h"

#include <gtest/gtest.h>

namespace {

using P = PictureMode::Pixels;
using C = PictureMode::Colours;

// Every pixel in colour index 4 (red at two thirds).
EgaPlanes redPlanes() {
  EgaPlanes planes;
  planes.setMapMask(0x04);
  for (int i = 0; i < EgaPlanes::PlaneSize; ++i) planes.store(i, 0xFF);
  planes.setMapMask(0x0F);
  return planes;
}

std::string encode(PictureMode mode, const std::string& term) {
  PictureEncoder encoder({"TERM=" + term}, mode, true);
  return encoder.encode(redPlanes(), PictureEncoder::Geometry{80, 25, 10, 20});
}

TEST(PictureEncoderTest, SixelStreamStartsWithItsHeader) {
  std::string bytes = encode({P::Sixel, C::TrueColour}, "mlterm");
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes.substr(0, 8), "\033[1;1H\033P");
  EXPECT_NE(bytes.find('q'), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\033\\");
}

TEST(PictureEncoderTest, KittyStreamStartsWithItsHeader) {
  std::string bytes = encode({P::Kitty, C::TrueColour}, "xterm-kitty");
  EXPECT_EQ(bytes.substr(0, 9), "\033[1;1H\033_G");
}

TEST(PictureEncoderTest, SymbolsFillEveryRowInThePaletteColourUnchanged) {
  std::string bytes = encode({P::Symbols, C::TrueColour}, "xterm-256color");
  for (int row = 1; row <= 25; ++row)
    EXPECT_NE(bytes.find("\033[" + std::to_string(row) + ";1H"), std::string::npos) << "row " << row;
  EXPECT_EQ(bytes.find("\033[26;1H"), std::string::npos);
  // The EGA red exactly: no preprocessing shifted it.
  EXPECT_NE(bytes.find("170;0;0"), std::string::npos);
  EXPECT_EQ(bytes.find('\n'), std::string::npos) << "rows are placed, not ended";
}

TEST(PictureEncoderTest, ThePaletteRegistersGiveTheColours) {
  EgaPlanes planes = redPlanes();
  auto palette = EgaPlanes::standardPalette();
  palette[4] = 0x3F;  // bright white
  planes.setPalette(palette);
  PictureEncoder encoder({"TERM=xterm-256color"}, {P::Symbols, C::TrueColour}, true);
  std::string bytes = encoder.encode(planes, PictureEncoder::Geometry{80, 25, 0, 0});
  EXPECT_NE(bytes.find("255;255;255"), std::string::npos);
  EXPECT_EQ(bytes.find("170;0;0"), std::string::npos);
}

}  // namespace
