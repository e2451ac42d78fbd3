/*
 * Decodes PNG files made in memory and expects exact pixels, since PNG loses nothing. Several
 * storage kinds, transparency, damaged files and size limits are covered. A refused or broken file
 * must leave the picture empty, whatever it held before.
 */
#include "links/png_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/image_writer.h"

namespace {

using ImageWriter::PngKind;

// A view of the string's bytes, not a copy: the string must outlive the use of the span.
std::span<const std::uint8_t> bytesOf(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// The picture's pixels as a kind of PNG keeps them.
PixelImage asKept(const PixelImage& image, PngKind kind) {
  // A grey file is expected to keep the green byte, so 0x112233 comes back as 0x222222. For the
  // other kinds just the top byte is cleared.
  PixelImage out = image;
  for (std::uint32_t& p : out.pixels) {
    const std::uint32_t g = p >> 8 & 0xFF;
    if (kind == PngKind::Grey) p = g << 16 | g << 8 | g;
    p &= 0xFFFFFF;
  }
  return out;
}

TEST(PngDecoderTest, EveryKindGivesThePicturesOwnPixels) {
  const PixelImage pattern = ImageWriter::testPattern(37, 21);
  // A palette holds at most 256 colours: a picture of 12 for it.
  PixelImage few(12, 5);
  // Twelve columns by five rows give 60 different colours, from 0 to 0xE7E7EB, well within a
  // palette's 256.
  for (int y = 0; y < few.height; ++y)
    for (int x = 0; x < few.width; ++x) few.at(x, y) = static_cast<std::uint32_t>(x * 0x151515 + y);
  for (PngKind kind : {PngKind::Rgb, PngKind::Grey, PngKind::Palette, PngKind::Interlaced, PngKind::Deep}) {
    const PixelImage& source = kind == PngKind::Palette ? few : pattern;
    PixelImage image;
    ASSERT_EQ(decodePng(bytesOf(ImageWriter::png(source, kind)), image), PictureDecode::Decoded)
        << static_cast<int>(kind);
    EXPECT_EQ(image.width, source.width);
    EXPECT_EQ(image.height, source.height);
    EXPECT_EQ(image.pixels, asKept(source, kind).pixels) << static_cast<int>(kind);
  }
}

TEST(PngDecoderTest, TransparencyIsLaidOverBlack) {
  // The top byte is the opacity. At 0x80 the colours 200, 100 and 10 become 100, 50 and 5, which
  // is 0x643205; black adds nothing to them.
  PixelImage source(3, 1);
  source.at(0, 0) = 0xFF'C8'64'0A;  // opaque
  source.at(1, 0) = 0x80'C8'64'0A;  // half
  source.at(2, 0) = 0x00'C8'64'0A;  // clear
  PixelImage image;
  ASSERT_EQ(decodePng(bytesOf(ImageWriter::png(source, PngKind::Rgba)), image), PictureDecode::Decoded);
  EXPECT_EQ(image.at(0, 0), 0xC8640Au);
  EXPECT_EQ(image.at(1, 0), 0x643205u) << "each colour times 128 / 255";
  EXPECT_EQ(image.at(2, 0), 0u);
}

TEST(PngDecoderTest, WhatIsNoPngDoesNotDecode) {
  const std::string good = ImageWriter::png(ImageWriter::testPattern(20, 20));
  // The 8 bytes are the bare signature. Half a file has a good header but too little data, and the
  // replaced bytes lie behind the header chunk, which ends at byte 33, so there the damage is
  // found after the size is known.
  for (const std::string& bad : {std::string(), std::string("not a picture"), good.substr(0, 8),
                                 good.substr(0, good.size() / 2), std::string(good).replace(40, 6, "garble")}) {
    // Starts at 2 by 2 so that the checks below show the old pixels and size being cleared.
    PixelImage image(2, 2);
    EXPECT_EQ(decodePng(bytesOf(bad), image), PictureDecode::NotDecodable) << bad.size() << " bytes";
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(PngDecoderTest, ASizeAboveTheLimitsIsRefusedFromTheHeader) {
  // Only the header says so: decoding would find the data far too short.
  const std::string small = ImageWriter::png(ImageWriter::testPattern(4, 4));
  struct Case {
    std::uint32_t width, height;
    PictureDecode result;
  };
  // 8192 x 7812 is 63 995 904 pixels, just within the limit: it passes the size check and fails
  // later for want of data. The different result shows that the others were refused by size.
  for (Case c : {Case{8193, 1, PictureDecode::TooLarge}, Case{1, 8193, PictureDecode::TooLarge},
                 Case{8192, 7813, PictureDecode::TooLarge},  // 64 001 536 pixels
                 Case{8192, 7812, PictureDecode::NotDecodable}, Case{8192, 8192, PictureDecode::TooLarge},
                 Case{100000, 100000, PictureDecode::TooLarge}}) {
    PixelImage image;
    EXPECT_EQ(decodePng(bytesOf(ImageWriter::pngWithHeaderSize(small, c.width, c.height)), image), c.result)
        << c.width << " x " << c.height;
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(PngDecoderTest, TheLimitsCanBeTighter) {
  const std::string file = ImageWriter::png(ImageWriter::testPattern(30, 10));
  PixelImage image;
  // Limits are width, height and pixel count, and a value equal to its limit is allowed: 30 x 10
  // is exactly 300. One less in the width or the count refuses the picture.
  EXPECT_EQ(decodePng(bytesOf(file), image, PictureLimits{30, 10, 300}), PictureDecode::Decoded);
  EXPECT_EQ(decodePng(bytesOf(file), image, PictureLimits{29, 10, 300}), PictureDecode::TooLarge);
  EXPECT_EQ(decodePng(bytesOf(file), image, PictureLimits{30, 10, 299}), PictureDecode::TooLarge);
}

}  // namespace
