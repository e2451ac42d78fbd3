#pragma once

#include "console/terminal/reply_decoder.h"

// Where a pixel picture goes: a block of whole cells from the top left and
// the pixels it shows in them.
struct PictureFit {
  int columns = 0;
  int rows = 0;
  PixelSize pixels;
  bool operator==(const PictureFit&) const = default;
};

// Fits a picture meant to cover columns by rows cells of the given size
// into the largest graphic the terminal takes (limit; unknown means none):
// scaled down with its shape kept, in whole cells, its height a multiple of
// heightStep (sixel bands are 6 pixels high).
PictureFit fitPicture(int columns, int rows, PixelSize cell, PixelSize limit, int heightStep);

// The smaller of two limits in each direction; an unknown one limits nothing.
PixelSize tighterLimit(PixelSize a, PixelSize b);

// Fits a picture of its own size (in pixels) into columns by rows cells of
// the given size and within the limit, its shape kept: the largest block of
// whole cells whose shape is nearest the picture's, its height a multiple
// of heightStep. Nothing (0 columns) when not even one cell fits.
PictureFit fitKeepingShape(PixelSize picture, int columns, int rows, PixelSize cell, PixelSize limit,
                           int heightStep);
