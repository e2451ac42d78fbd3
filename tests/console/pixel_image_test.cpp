/*
 * Checks the two ways of resizing an image: scaledNearest copies whole source pixels, so hard
 * edges and exact colours survive, and scaledAveraged mixes the pixels that each target pixel
 * covers. A banded test image makes lost, split or blended rows show up as a wrong count of edges
 * or colours.
 */
#include "console/pixel_image.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// 50 horizontal bands of 7 rows on 640 by 350, in colours 1 to 15 in turn.
PixelImage bands() {
  PixelImage image(640, 350);
  // Row 0 has colour 1, row 98 (band 14) colour 15, and row 105 (band 15) starts again at 1.
  // Neighbouring bands thus differ, and 50 bands give 49 edges.
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) image.at(x, y) = 0x010101u * static_cast<std::uint32_t>(1 + (y / 7) % 15);
  return image;
}

int edgesDown(const PixelImage& image, int x) {
  int edges = 0;
  for (int y = 1; y < image.height; ++y) edges += image.at(x, y) != image.at(x, y - 1);
  return edges;
}

TEST(PixelImageTest, EveryBandSurvivesAsHardEdgesAtAnySize) {
  struct {
    int width, height;
  } sizes[] = {{960, 552}, {1000, 640}, {640, 350}, {480, 312}, {2000, 1400}, {320, 150}};
  for (const auto& s : sizes) {
    PixelImage scaled = scaledNearest(bands(), s.width, s.height);
    ASSERT_EQ(scaled.width, s.width);
    ASSERT_EQ(scaled.height, s.height);
    EXPECT_EQ(edgesDown(scaled, s.width / 2), 49) << s.width << "x" << s.height;
    std::set<std::uint32_t> colours(scaled.pixels.begin(), scaled.pixels.end());
    EXPECT_EQ(colours.size(), 15u) << "no colour is blended";
  }
}

TEST(PixelImageTest, BandsKeepTheirShareOfTheHeight) {
  PixelImage scaled = scaledNearest(bands(), 960, 552);
  // 552 / 50 = 11.04 rows per band: every band 11 or 12 rows high.
  int run = 1;
  for (int y = 1; y < scaled.height; ++y) {
    if (scaled.at(0, y) == scaled.at(0, y - 1)) {
      ++run;
      continue;
    }
    // A change of colour closes the band above, so its height is checked before the count starts
    // again with the current row.
    EXPECT_TRUE(run == 11 || run == 12) << "band ending at row " << y << " is " << run;
    run = 1;
  }
}

TEST(PixelImageTest, EachPixelComesFromTheSourcePixelUnderItsCentre) {
  PixelImage image(3, 1);
  image.pixels = {1, 2, 3};
  EXPECT_EQ(scaledNearest(image, 6, 1).pixels, (std::vector<std::uint32_t>{1, 1, 2, 2, 3, 3}));
  // Going from 3 pixels to 2, the target centres fall at 0.75 and 2.25 in the source, inside
  // pixels 0 and 2, which hold 1 and 3.
  EXPECT_EQ(scaledNearest(image, 2, 1).pixels, (std::vector<std::uint32_t>{1, 3}));
  EXPECT_EQ(scaledNearest(image, 3, 1).pixels, image.pixels) << "the same size is a copy";
  EXPECT_EQ(scaledNearest(image, 0, 1).width, 0);
}

}  // namespace

namespace {

TEST(PixelImageTest, AveragingTakesTheMeanOfEachCoveredBlock) {
  PixelImage image(4, 2);
  // Two 2 by 2 blocks: one of black and white, one of a single colour.
  image.at(0, 0) = 0x000000;
  image.at(1, 0) = 0xFFFFFF;
  image.at(0, 1) = 0xFFFFFF;
  image.at(1, 1) = 0x000000;
  for (int x = 2; x < 4; ++x)
    for (int y = 0; y < 2; ++y) image.at(x, y) = 0x10C080;
  const PixelImage half = scaledAveraged(image, 2, 1);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // The mean is 510 / 4 = 127.5, which rounds up to 128, or 0x80, in each channel.
  EXPECT_EQ(half.at(0, 0), 0x808080u) << "(0 + 255 + 255 + 0) / 4, rounded";
  EXPECT_EQ(half.at(1, 0), 0x10C080u);
  EXPECT_EQ(scaledAveraged(image, 4, 2).pixels, image.pixels) << "the same size changes nothing";
  EXPECT_EQ(scaledAveraged(image, 0, 3).width, 0);
}

}  // namespace
