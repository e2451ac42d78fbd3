/*
 * Runs PictureEncoder for sixel, kitty and symbol output and checks the bytes it returns. Some
 * tests look for escape sequences and colour numbers in the stream; the pixel tests decode it
 * again, with decodeSixel or kittyPayload, and compare it with scaledNearest of the same source.
 * The sources are a flat red screen, a picture holding the 16 EGA colours, where a blend of
 * neighbours would show up as a further colour, and two small images for the kept shape.
 */
#include "console/terminal/picture_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "console/ega_planes.h"
#include "harness/sixel_image.h"

namespace {

using P = PictureMode::Pixels;
using C = PictureMode::Colours;

// Every pixel in colour index 4 (red at two thirds).
EgaPlanes redPlanes() {
  EgaPlanes planes;
  // With only plane 2 enabled, storing 0xFF sets bit 2 in eight pixels at a time, which is colour
  // index 4. The mask goes back to all four planes afterwards, so that later stores are not
  // confined to one.
  planes.setMapMask(0x04);
  for (int i = 0; i < EgaPlanes::PlaneSize; ++i) planes.store(i, 0xFF);
  planes.setMapMask(0x0F);
  return planes;
}

std::string encode(PictureMode mode, const std::string& term) {
  PictureEncoder encoder({"TERM=" + term}, mode, true);
  return encoder.encode(redPlanes().image(), PictureEncoder::Geometry{80, 25, {10, 20}, {}});
}

TEST(PictureEncoderTest, SixelStreamStartsWithItsHeader) {
  std::string bytes = encode({P::Sixel, C::TrueColour}, "mlterm");
  ASSERT_GT(bytes.size(), 20u);
  // The cursor goes to the top left cell before the sixel string opens, so the picture does not
  // start wherever the cursor was left. ESC and a backslash must close the string, or the terminal
  // would go on reading later output as picture data.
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
  // Each row is reached by its own cursor move. A newline on the bottom row would scroll the
  // screen and push the picture up.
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
  // The pixels keep index 4 and only its register changes, so white can come out only if the
  // colours are looked up through the palette. 0x3F sets all six colour bits, giving 255;255;255.
  palette[4] = 0x3F;  // bright white
  planes.setPalette(palette);
  PictureEncoder encoder({"TERM=xterm-256color"}, {P::Symbols, C::TrueColour}, true);
  std::string bytes = encoder.encode(planes.image(), PictureEncoder::Geometry{80, 25, {}, {}});
  EXPECT_NE(bytes.find("255;255;255"), std::string::npos);
  EXPECT_EQ(bytes.find("170;0;0"), std::string::npos);
}

// 50 horizontal bands of 7 scan lines, in the 15 EGA colours other than
// black in turn; the 16th, black, as a column at the left.
PixelImage egaBands() {
  PixelImage image(EgaPlanes::Width, EgaPlanes::Height);
  auto palette = EgaPlanes::standardPalette();
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.at(x, y) = EgaPlanes::registerRgb(palette[x < 40 ? 0 : 1 + (y / 7) % 15]);
  return image;
}

// Whether two colours are the same but for sixel's percent steps.
bool sameColour(std::uint32_t a, std::uint32_t b) {
  // Sixel gives colours in percent, and one percent is about 2.55 of 255, so a round trip can move
  // a channel by a unit or two. A larger difference is a wrong colour.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 2) return false;
  return true;
}

SixelImage sixelOf(const PictureEncoder::Geometry& geometry) {
  PictureEncoder encoder({"TERM=xterm-256color"}, {P::Sixel, C::TrueColour}, true);
  SixelImage shown;
  // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. The callers
  // check the size next.
  EXPECT_TRUE(decodeSixel(encoder.encode(egaBands(), geometry), &shown));
  return shown;
}

TEST(PictureEncoderTest, SixelShowsExactlyTheNearestNeighbourPixels) {
  // One of the rows is left out of the picture: 25 rows of 24 pixels give 24 * 24 = 576. For 120
  // by 40 cells, 1200 by 780 shrinks by 5/6 to 100 columns and 32 rows; those 640 lines are cut to
  // 106 bands of 6, which is 636. Without a cell size the result matches cells of 10 by 20.
  struct {
    PictureEncoder::Geometry geometry;
    PixelSize shown;
  } cases[] = {
      {{80, 25, {12, 24}, {1000, 1000}}, {960, 576}},
      {{80, 25, {12, 25}, {}}, {960, 600}},           // 24 rows of 25: whole bands of 6
      {{120, 40, {10, 20}, {1000, 1000}}, {1000, 636}},  // the limit: 100 by 32 cells, bands of 6
      {{80, 25, {}, {}}, {800, 480}},                   // no cell size told
  };
  for (const auto& c : cases) {
    SixelImage shown = sixelOf(c.geometry);
    ASSERT_EQ(shown.width, c.shown.width);
    ASSERT_EQ(shown.height, c.shown.height);
    PixelImage expected = scaledNearest(egaBands(), shown.width, shown.height);
    int wrong = 0;
    std::set<std::int32_t> colours;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        colours.insert(shown.at(x, y));
        // The sign is tested before the cast: -1 would become 0xFFFFFFFF and pass for white, since
        // sameColour looks at the low 24 bits only.
        wrong += shown.at(x, y) < 0 || !sameColour(static_cast<std::uint32_t>(shown.at(x, y)), expected.at(x, y));
      }
    EXPECT_EQ(wrong, 0) << c.shown.width << "x" << c.shown.height;
    EXPECT_EQ(colours.size(), 16u) << "the 16 EGA colours and no blends";
  }
}

TEST(PictureEncoderTest, ThePixelPictureStaysWithinTheLimit) {
  SixelImage shown = sixelOf({200, 60, {10, 20}, {1000, 800}});
  EXPECT_LE(shown.width, 1000);
  EXPECT_LE(shown.height, 800);
  // 2000 by 1180 scaled by 1000/2000: 1000 by 590, in whole cells and bands.
  EXPECT_EQ(shown.width, 1000);
  // 590 lines hold 29 whole rows of 20, or 580, and those hold 96 bands of 6, or 576.
  EXPECT_EQ(shown.height, 576);
}

// Decodes one base64 text.
void appendBase64(const std::string& text, std::vector<std::uint8_t>& out) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  int bits = 0;
  std::uint32_t buffer = 0;
  for (char ch : text) {
    size_t v = alphabet.find(ch);
    if (v == std::string::npos) break;  // padding ends it
    // Each character adds 6 bits, and a byte leaves as soon as 8 are waiting. "TWE=" gives 0x4D
    // after two characters and 0x61 after three; the 2 bits left over are dropped at the padding.
    // Bits already sent stay above the waiting ones, and the cast to a byte cuts them off.
    buffer = buffer << 6 | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(buffer >> bits));
    }
  }
}

// The RGBA bytes of a kitty picture: the payloads of its chunks.
std::vector<std::uint8_t> kittyPayload(const std::string& bytes) {
  std::vector<std::uint8_t> out;
  // A chunk is ESC _ G, its keys, a semicolon, the payload, then ESC and a backslash. The
  // comparison of positions skips a chunk without payload, whose search would find a later chunk's
  // semicolon. Chunks are decoded one by one, so each must hold whole base64 groups.
  for (size_t at = 0; (at = bytes.find("\033_G", at)) != std::string::npos;) {
    size_t semicolon = bytes.find(';', at);
    size_t end = bytes.find("\033\\", at);
    if (semicolon < end) appendBase64(bytes.substr(semicolon + 1, end - semicolon - 1), out);
    at = end;
  }
  return out;
}

TEST(PictureEncoderTest, KittyGetsExactlyTheNearestNeighbourPixels) {
  PictureEncoder encoder({"TERM=xterm-kitty"}, {P::Kitty, C::TrueColour}, true);
  std::string bytes = encoder.encode(egaBands(), {80, 25, {9, 18}, {}});
  EXPECT_NE(bytes.find("s=720,v=432"), std::string::npos) << bytes.substr(0, 80);
  std::vector<std::uint8_t> rgba = kittyPayload(bytes);
  PixelImage expected = scaledNearest(egaBands(), 720, 432);
  ASSERT_EQ(rgba.size(), expected.pixels.size() * 4);
  int wrong = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    // Kitty gets plain bytes and no percentages, so the match must be exact. The fourth byte of
    // each pixel, its alpha, is not compared.
    std::uint32_t rgb = static_cast<std::uint32_t>(rgba[4 * i]) << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2];
    wrong += rgb != expected.pixels[i];
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace

namespace {

TEST(PictureEncoderTest, APictureOfItsOwnSizeIsShownWithItsShapeKept) {
  PictureEncoder encoder({"TERM=xterm-256color"}, {P::Sixel, C::TrueColour}, true);
  // A square of one colour, larger than the screen: averaged down to a
  // square of whole cells, bound by the 24 rows of 20 pixels.
  PixelImage square(2000, 2000);
  for (std::uint32_t& p : square.pixels) p = 0x336699;
  SixelImage shown;
  ASSERT_TRUE(decodeSixel(encoder.encode(square, {80, 25, {10, 20}, {}}, PictureEncoder::Shape::Kept), &shown));
  EXPECT_EQ(shown.width, 480);
  EXPECT_EQ(shown.height, 480);
  EXPECT_TRUE(sameColour(static_cast<std::uint32_t>(shown.at(240, 240)), 0x336699));
  // A small wide picture is made larger with hard edges, bound by the width.
  PixelImage strip(4, 1);
  strip.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  ASSERT_TRUE(decodeSixel(encoder.encode(strip, {80, 25, {10, 20}, {}}, PictureEncoder::Shape::Kept), &shown));
  EXPECT_EQ(shown.width, 800);
  EXPECT_EQ(shown.height, 198) << "10 rows of 20 pixels, in whole bands of 6";
  // The four source pixels are stretched over 800 columns, 200 each: 199 is the last red column
  // and 200 the first green one, so a smoothed edge would fail here.
  EXPECT_TRUE(sameColour(static_cast<std::uint32_t>(shown.at(199, 100)), 0xFF0000));
  EXPECT_TRUE(sameColour(static_cast<std::uint32_t>(shown.at(200, 100)), 0x00FF00));
}

}  // namespace
