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

namespace {

TEST(PictureFitTest, APictureOfItsOwnSizeKeepsItsShape) {
  const PixelSize cell{10, 20};
  struct Case {
    PixelSize picture;
    int columns, rows;
    PixelSize limit;
    PictureFit fit;
  };
  const Case cases[] = {
      // 800 by 480 pixels of cells: a square is bound by the height.
      {{100, 100}, 80, 24, {}, {48, 24, {480, 480}}},
      // A wide strip is bound by the width.
      {{1000, 100}, 80, 24, {}, {80, 4, {800, 80}}},
      // A tall one keeps at least a column.
      {{1, 1000}, 80, 24, {}, {1, 24, {10, 480}}},
      // A small picture is made as large as fits.
      {{16, 12}, 80, 24, {}, {64, 24, {640, 480}}},
      // The terminal's limit binds first.
      {{100, 100}, 80, 24, {300, 1000}, {30, 15, {300, 300}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitKeepingShape(c.picture, c.columns, c.rows, cell, c.limit, 1), c.fit)
        << c.picture.width << " x " << c.picture.height;
  }
  EXPECT_EQ(fitKeepingShape({100, 100}, 80, 24, cell, {}, 6).pixels, (PixelSize{480, 480}));
  EXPECT_EQ(fitKeepingShape({100, 100}, 80, 23, cell, {}, 6).pixels, (PixelSize{460, 456})) << "whole bands of 6";
  EXPECT_EQ(fitKeepingShape({100, 100}, 0, 24, cell, {}, 1), PictureFit{});
  EXPECT_EQ(fitKeepingShape({}, 80, 24, cell, {}, 1), PictureFit{});
  EXPECT_EQ(fitKeepingShape({100, 100}, 80, 24, cell, {5, 5}, 1), PictureFit{}) << "not one cell within the limit";
}

}  // namespace
