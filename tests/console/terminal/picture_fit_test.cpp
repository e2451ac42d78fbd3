#include "console/terminal/picture_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureFitTest, WithinTheLimitThePictureCoversItsCells) {
  // 80 by 24 cells of 12 by 23 pixels: 960 by 552 is within 1000 by 1000.
  PictureFit fit = fitPicture(80, 24, {12, 23}, {1000, 1000}, 1);
  EXPECT_EQ(fit, (PictureFit{80, 24, {960, 552}}));
  EXPECT_EQ(fitPicture(80, 24, {12, 23}, {}, 1), fit) << "no limit told";
}

TEST(PictureFitTest, PastTheLimitItShrinksWithItsShapeKept) {
  struct {
    int columns, rows;
    PixelSize cell, limit;
    PictureFit fit;
  } cases[] = {
      // 1200 by 780 into 1000 by 1000: the width decides (scale 5/6).
      {120, 39, {10, 20}, {1000, 1000}, {100, 32, {1000, 640}}},
      // 1200 by 780 into 1000 by 500: the height decides (scale 25/39).
      {120, 39, {10, 20}, {1000, 500}, {76, 25, {760, 500}}},
      // Only just past it: one column less.
      {84, 24, {12, 23}, {1000, 1000}, {83, 23, {996, 529}}},
  };
  for (const auto& c : cases) {
    PictureFit fit = fitPicture(c.columns, c.rows, c.cell, c.limit, 1);
    EXPECT_EQ(fit, c.fit) << c.columns << "x" << c.rows;
    EXPECT_LE(fit.pixels.width, c.limit.width);
    EXPECT_LE(fit.pixels.height, c.limit.height);
    double wanted = static_cast<double>(c.columns * c.cell.width) / (c.rows * c.cell.height);
    double shown = static_cast<double>(fit.pixels.width) / fit.pixels.height;
    // Whole cells cost at most one cell of shape in each direction.
    EXPECT_NEAR(shown / wanted, 1.0, static_cast<double>(c.cell.height) / fit.pixels.height + 0.01);
  }
}

TEST(PictureFitTest, TheHeightIsRoundedDownToWholeBands) {
  // 23 rows of 25 pixels are 575: sixel bands of 6 give 570.
  EXPECT_EQ(fitPicture(80, 23, {12, 25}, {}, 6), (PictureFit{80, 23, {960, 570}}));
  EXPECT_EQ(fitPicture(80, 23, {12, 24}, {}, 6), (PictureFit{80, 23, {960, 552}}));
}

TEST(PictureFitTest, NothingFitsWithoutCellsOrBelowOneCell) {
  EXPECT_EQ(fitPicture(80, 24, {}, {1000, 1000}, 1), PictureFit{});
  EXPECT_EQ(fitPicture(0, 24, {10, 20}, {}, 1), PictureFit{});
  EXPECT_EQ(fitPicture(80, 24, {10, 20}, {5, 5}, 1), PictureFit{});
}

TEST(PictureFitTest, TheTighterLimitWinsInEachDirection) {
  EXPECT_EQ(tighterLimit({1000, 1000}, {1200, 800}), (PixelSize{1000, 800}));
  EXPECT_EQ(tighterLimit({}, {1200, 800}), (PixelSize{1200, 800}));
  EXPECT_EQ(tighterLimit({640, 480}, {}), (PixelSize{640, 480}));
}

}  // namespace
