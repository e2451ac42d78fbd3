/*
 * Checks the decoding of run-length coded PCX pictures into the four EGA planes. A byte of C0h or
 * more gives a run length in its low six bits and is followed by the value to repeat; a smaller
 * byte stands for itself. A scan line is 320 bytes, 80 for each plane in turn, so a run may cross
 * from plane to plane but not from line to line. Hand-made data tests these edges, and files from
 * PcxWriter test whole pictures, palettes and early ends.
 */
#include "links/pcx_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/headless/headless_graphics.h"
#include "harness/pcx_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A header of zeros followed by the given picture data.
Bytes fileWithData(const Bytes& data) {
  // The zeroed header also holds the colour map, but tests that use this call decodePcxPicture and
  // look at plane bytes alone.
  Bytes file(PcxLayout::DataOffset, 0);
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// Picture data that fills the first `count` bytes of a scan line with 11h
// (without any run reaching past them).
Bytes filler(int count) {
  Bytes data;
  while (count > 0) {
    // Six bits hold a run of at most 63, so longer stretches are split: 79 bytes become runs of 63
    // and 16, and 320 become five runs of 63 and one of 5.
    int run = count < 63 ? count : 63;
    data.push_back(static_cast<std::uint8_t>(0xC0 | run));
    data.push_back(0x11);
    count -= run;
  }
  return data;
}

// The left side is taken by value and returned longer, so neither argument is changed.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A pattern with every colour, short and long runs, and no symmetry that
// would hide a swapped plane or bit.
int pattern(int x, int y) { return ((x / 3) ^ (y / 2) ^ (x * y / 97)) & 0x0F; }

// A colour map with levels that are not the standard ones.
PcxWriter::ColourMap oddColours() {
  // Entry 1 is 17, 242, 71 and entry 15 is 255, 60, 41: most bytes fall between the four levels,
  // so the rounding matters.
  PcxWriter::ColourMap map{};
  for (int k = 0; k < 16; ++k)
    map[k] = {static_cast<std::uint8_t>(k * 17), static_cast<std::uint8_t>(255 - k * 13),
              static_cast<std::uint8_t>((k * 71) % 256)};
  return map;
}

// Owns its planes on the heap: they are four 28000-byte arrays.
std::unique_ptr<EgaPlanes> blankPlanes() {
  // Tests compare untouched bytes with 0, which is why the planes are reset before use.
  auto planes = std::make_unique<EgaPlanes>();
  planes->reset();
  return planes;
}

// lastLine itself is not checked, so equal bounds check nothing. ASSERT stops at the first wrong
// pixel; a picture has 224 000 of them, and each could print a message.
void expectPixelsOfLines(const EgaPlanes& planes, int firstLine, int lastLine,
                         const PcxWriter::PixelFunction& pixel) {
  for (int y = firstLine; y < lastLine; ++y)
    for (int x = 0; x < EgaPlanes::Width; ++x)
      ASSERT_EQ(planes.pixel(x, y), pixel(x, y)) << "x " << x << " y " << y;
}

}  // namespace

// C1h is a run of one 05h. 07h has its top two bits clear and is written as it is.
TEST(PcxDecoderTest, RunOfOneWritesOneByte) {
  auto planes = blankPlanes();
  decodePcxPicture(fileWithData({0xC1, 0x05, 0x07}), *planes);
  EXPECT_EQ(planes->planeByte(0, 0), 0x05);
  EXPECT_EQ(planes->planeByte(0, 1), 0x07);
  EXPECT_EQ(planes->planeByte(0, 2), 0x00);
}

TEST(PcxDecoderTest, RunOfZeroWritesNothingAndUsesUpItsValue) {
  auto planes = blankPlanes();
  decodePcxPicture(fileWithData({0xC0, 0xC3, 0x07}), *planes);
  EXPECT_EQ(planes->planeByte(0, 0), 0x07) << "C3h was the value, not a code";
  EXPECT_EQ(planes->planeByte(0, 1), 0x00);
}

TEST(PcxDecoderTest, RunFromTheLastByteOfPlaneZeroGoesOnIntoPlaneOne) {
  auto planes = blankPlanes();
  // The filler covers bytes 0 to 78 of plane 0. The run of three then writes byte 79 and the first
  // two bytes of plane 1.
  decodePcxPicture(fileWithData(filler(79) + Bytes{0xC3, 0xAB, 0x07}), *planes);
  EXPECT_EQ(planes->planeByte(0, 78), 0x11);
  EXPECT_EQ(planes->planeByte(0, 79), 0xAB);
  EXPECT_EQ(planes->planeByte(1, 0), 0xAB);
  EXPECT_EQ(planes->planeByte(1, 1), 0xAB);
  EXPECT_EQ(planes->planeByte(1, 2), 0x07);
  EXPECT_EQ(planes->planeByte(0, 80), 0x00) << "still scan line 0";
  for (int p = 2; p < 4; ++p) EXPECT_EQ(planes->planeByte(p, 0), 0x00) << p;
}

TEST(PcxDecoderTest, RunPastTheEndOfAScanLineIsCutThere) {
  auto planes = blankPlanes();
  auto result = decodePcxPicture(fileWithData(filler(319) + Bytes{0xC5, 0x22, 0x07}), *planes);
  EXPECT_EQ(planes->planeByte(3, 79), 0x22);
  EXPECT_EQ(planes->planeByte(0, 80), 0x07) << "the next code byte starts scan line 1";
  EXPECT_EQ(planes->planeByte(0, 81), 0x00);
  EXPECT_EQ(result.cutRuns, 1);
}

TEST(PcxDecoderTest, LongestRunAtTheVeryEndStaysInsideThePlanes) {
  // Every scan line but the last filled, then a 63-byte run from the last
  // byte of the last plane of the last line.
  Bytes data;
  for (int line = 0; line < PcxLayout::ScanLines - 1; ++line) data = data + filler(320);
  auto planes = blankPlanes();
  // One of the 63 bytes fits. The second FFh run would be counted as cut as well if decoding went
  // on, so a count of 1 proves that it stopped.
  auto result = decodePcxPicture(fileWithData(data + filler(319) + Bytes{0xFF, 0x33, 0xFF, 0x44}), *planes);
  EXPECT_EQ(planes->planeByte(3, EgaPlanes::PlaneSize - 1), 0x33);
  EXPECT_EQ(result.completeLines, PcxLayout::ScanLines);
  EXPECT_FALSE(result.endedEarly);
  EXPECT_EQ(result.cutRuns, 1) << "bytes after the last scan line are not read";
}

TEST(PcxDecoderTest, RoundTripGivesThePixelsAndPaletteOfThePicture) {
  // Both ways of splitting runs must decode to the same picture, with no run cut, since the
  // writer's runs end within their line.
  for (auto style : {PcxWriter::RunStyle::Plain, PcxWriter::RunStyle::Odd}) {
    auto file = PcxWriter::encode(pattern, oddColours(), style);
    auto planes = blankPlanes();
    auto result = decodePcx(file, *planes, Variant::Authoring);
    EXPECT_EQ(result.completeLines, PcxLayout::ScanLines);
    EXPECT_FALSE(result.endedEarly);
    EXPECT_EQ(result.cutRuns, 0);
    expectPixelsOfLines(*planes, 0, EgaPlanes::Height, pattern);
    // The colour map is the 48 header bytes from 16 on: 16 entries of three bytes.
    auto expected = PaletteTable::fromColourMap(std::span(file).subspan(16, 48), Variant::Authoring);
    EXPECT_EQ(planes->palette(), expected.registers());
  }
}

TEST(PcxDecoderTest, StandardBandsShowTheStandardColours) {
  auto file = PcxWriter::encode(PcxWriter::colourBands);
  auto planes = blankPlanes();
  decodePcx(file, *planes, Variant::Reading);
  EXPECT_EQ(planes->pixelRgb(0, 0), 0x000000u);
  // Sixteen bands of 40 pixels fill the 640 columns, so colour 6 begins at x 240 and colour 15
  // reaches the last column.
  EXPECT_EQ(planes->pixelRgb(40 * 6, 100), 0xAA5500u) << "brown";
  EXPECT_EQ(planes->pixelRgb(639, 349), 0xFFFFFFu);
}

TEST(PcxDecoderTest, HeaderIsNotCheckedAndTrailingBytesAreIgnored) {
  auto file = PcxWriter::encode(pattern, oddColours(), PcxWriter::RunStyle::Plain);
  // Everything in the header except the colour map, bytes 16 to 63, is overwritten.
  for (int i = 0; i < 16; ++i) file[i] = 0xEE;
  for (int i = 64; i < 128; ++i) file[i] = 0xEE;
  file.push_back(0x0C);  // a 256-colour palette would follow here
  // C5h would read as a run code, so reading on past the picture would not go unnoticed as
  // harmless zeros.
  file.insert(file.end(), 768, 0xC5);
  auto planes = blankPlanes();
  auto result = decodePcx(file, *planes, Variant::Authoring);
  EXPECT_EQ(result.completeLines, PcxLayout::ScanLines);
  expectPixelsOfLines(*planes, 0, EgaPlanes::Height, pattern);
}

TEST(PcxDecoderTest, FileEndingEarlyKeepsWhatWasDecodedAndLeavesTheRestBlank) {
  auto full = PcxWriter::encode(pattern, PcxWriter::standardColours(), PcxWriter::RunStyle::Odd);
  // The cuts fall before, inside and right after the colour map, at the end of the header, within
  // the first few data bytes, in the middle and one byte before the end.
  std::size_t lengths[] = {0, 1, 16, 17, 40, 63, 64, 127, 128, 129, 130, 131, 5000, full.size() / 2,
                           full.size() - 1};
  for (std::size_t length : lengths) {
    SCOPED_TRACE(length);
    Bytes file(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    auto planes = blankPlanes();
    auto result = decodePcx(file, *planes, Variant::Authoring);
    EXPECT_TRUE(result.endedEarly);
    EXPECT_LT(result.completeLines, PcxLayout::ScanLines);
    expectPixelsOfLines(*planes, 0, result.completeLines, pattern);
    // The line at completeLines may be partly decoded, so blankness is checked from the line after
    // it. Steps of 8 look at one pixel in each plane byte.
    for (int y = result.completeLines + 1; y < EgaPlanes::Height; ++y)
      for (int x = 0; x < EgaPlanes::Width; x += 8) ASSERT_EQ(planes->pixel(x, y), 0) << y;
  }
}

TEST(PcxDecoderTest, ShortFileGivesThePaletteOfTheBytesThereAndNoPicture) {
  Bytes file(20, 0);
  // 255 is level 3, both red bits, 0x04 | 0x20 = 0x24; 170 is level 2, 0x04 alone.
  file[16] = 255;  // entry 0 red
  file[19] = 170;  // entry 1 red; the rest of the map is missing
  auto planes = blankPlanes();
  auto result = decodePcx(file, *planes, Variant::Authoring);
  EXPECT_EQ(planes->palette()[0], 0x24);
  EXPECT_EQ(planes->palette()[1], 0x04);
  for (int k = 2; k < 16; ++k) EXPECT_EQ(planes->palette()[k], 0) << k;
  EXPECT_EQ(result.completeLines, 0);
  EXPECT_TRUE(result.endedEarly);
}

TEST(PcxDecoderTest, AllPlanesAreEnabledAgainAfterDecoding) {
  auto planes = blankPlanes();
  // The data ends while plane 0 is being filled. A later store must still reach the four planes,
  // not just the one last written.
  decodePcxPicture(fileWithData({0x01}), *planes);
  planes->store(100, 0x5A);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(planes->planeByte(p, 100), 0x5A) << p;
}

TEST(PcxDecoderTest, DecodedPictureWritesAPngOfTheScreenSize) {
  HeadlessGraphics graphics;
  // The graphics mode is set before the planes are filled and the PNG is written from them.
  ASSERT_TRUE(graphics.setGraphicsMode());
  decodePcx(PcxWriter::encode(PcxWriter::colourBands), graphics.planes(), Variant::Authoring);
  std::string path = std::string(QV_BINARY_DIR) + "/pcx_decoder_test_bands.png";
  ASSERT_TRUE(graphics.writePng(path));
  std::ifstream png(path, std::ios::binary);
  // 24 bytes cover the 8-byte PNG signature, the length and type of the header chunk, and the
  // width and height, which are stored high byte first: 0x0280 is 640 and 0x015E is 350.
  Bytes head(24);
  png.read(reinterpret_cast<char*>(head.data()), 24);
  std::remove(path.c_str());
  EXPECT_EQ(Bytes(head.begin(), head.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
  EXPECT_EQ(Bytes(head.begin() + 16, head.end()), (Bytes{0, 0, 0x02, 0x80, 0, 0, 0x01, 0x5E})) << "640 by 350";
  // Writing into a folder that does not exist must be reported as a failure.
  EXPECT_FALSE(graphics.writePng(std::string(QV_BINARY_DIR) + "/no such dir/x.png"));
}
