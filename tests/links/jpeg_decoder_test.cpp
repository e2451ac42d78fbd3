/*
 * Decodes JPEG files made in memory and compares the pixels with their source. Since JPEG is
 * lossy, the comparison allows a small difference per colour instead of asking for equality.
 * Further tests feed it broken data and headers with changed sizes, and expect the right refusal
 * together with an emptied picture.
 */
#include "links/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/image_writer.h"

namespace {

// The span only views the string's bytes. A temporary string passed here lives to the end of the
// full expression, which is long enough for a decode call in the same expression.
std::span<const std::uint8_t> bytesOf(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// The largest difference of one colour of one pixel.
int largestDifference(const PixelImage& a, const PixelImage& b) {
  // The second picture is indexed by the first one's pixel count, so it must hold at least as many
  // pixels. An empty first picture gives 0.
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {16, 8, 0})
      largest = std::max(largest, std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                                           static_cast<int>(b.pixels[i] >> shift & 0xFF)));
  return largest;
}

// A picture of soft colour gradients, which JPEG keeps closely.
PixelImage gradient(int width, int height) {
  // Red is 40 + 4x and green 30 + 4y, so a picture may be at most 54 wide and 57 high before a
  // colour passes 255 and spills into its neighbour. At 48 by 40 the largest are 228 and 186.
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.at(x, y) = static_cast<std::uint32_t>(40 + x * 4) << 16 | static_cast<std::uint32_t>(30 + y * 4) << 8 | 128;
  return image;
}

TEST(JpegDecoderTest, ColourAndGreyPicturesComeBackClose) {
  const PixelImage source = gradient(48, 40);
  PixelImage image;
  ASSERT_EQ(decodeJpeg(bytesOf(ImageWriter::jpeg(source, 95)), image), PictureDecode::Decoded);
  ASSERT_EQ(image.width, 48);
  ASSERT_EQ(image.height, 40);
  EXPECT_LE(largestDifference(image, source), 8);

  ASSERT_EQ(decodeJpeg(bytesOf(ImageWriter::jpeg(source, 95, true)), image), PictureDecode::Decoded);
  // The grey file is expected to carry the green byte of each pixel: green 0x1E becomes 0x1E1E1E.
  PixelImage grey = source;
  for (std::uint32_t& p : grey.pixels) p = (p >> 8 & 0xFF) * 0x010101;
  EXPECT_LE(largestDifference(image, grey), 8) << "grey comes as equal red, green and blue";
}

TEST(JpegDecoderTest, WhatIsNoJpegDoesNotDecode) {
  const std::string good = ImageWriter::jpeg(gradient(32, 32));
  // Nothing at all, a start marker followed by text, a file cut off after 20 bytes, and a valid
  // picture of another format.
  for (const std::string& bad : {std::string(), std::string("\xFF\xD8 not really"), good.substr(0, 20),
                                 ImageWriter::png(gradient(8, 8))}) {
    // Starts with four pixels, so the check below proves that a failed decode clears what was
    // there.
    PixelImage image(2, 2);
    EXPECT_EQ(decodeJpeg(bytesOf(bad), image), PictureDecode::NotDecodable) << bad.size() << " bytes";
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(JpegDecoderTest, ASizeAboveTheLimitsIsRefusedFromTheHeader) {
  // The picture data stays 16 by 16; just the size in the header is replaced. 8192 x 7813 keeps
  // both sides within 8192 but makes 64 004 096 pixels, above the limit of 64 million.
  const std::string small = ImageWriter::jpeg(gradient(16, 16));
  struct Case {
    std::uint16_t width, height;
    PictureDecode result;
  };
  for (Case c : {Case{8193, 16, PictureDecode::TooLarge}, Case{16, 8193, PictureDecode::TooLarge},
                 Case{8192, 7813, PictureDecode::TooLarge},
                 // Beyond what the library reads at all (65500): not decodable either way.
                 Case{65535, 65535, PictureDecode::NotDecodable}}) {
    PixelImage image;
    EXPECT_EQ(decodeJpeg(bytesOf(ImageWriter::jpegWithHeaderSize(small, c.width, c.height)), image), c.result)
        << c.width << " x " << c.height;
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace
