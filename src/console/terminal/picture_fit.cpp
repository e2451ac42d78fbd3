/*
 * Works out how many whole cells a picture takes and how many pixels it fills in them. Both fits
 * bound the area by the graphic limit, settle on whole cells, and then cut the pixel height down
 * to a multiple of heightStep. When nothing fits, the result is a default PictureFit with 0
 * columns.
 */
#include "console/terminal/picture_fit.h"

#include <algorithm>

PictureFit fitPicture(int columns, int rows, PixelSize cell, PixelSize limit, int heightStep) {
  PictureFit fit;
  if (columns <= 0 || rows <= 0 || !cell.known()) return fit;
  fit.columns = columns;
  fit.rows = rows;
  long wide = static_cast<long>(columns) * cell.width;
  long high = static_cast<long>(rows) * cell.height;
  // For 80 by 24 cells of 10 by 20 pixels the area is 800 by 480. Under a limit of 400 by 400 the
  // width decides: 400 by 240 pixels, so 40 columns and 12 rows.
  if (limit.known() && (wide > limit.width || high > limit.height)) {
    // The scale is the smaller of limit/wide and limit/high, kept as a
    // fraction so that no rounding pushes the picture past the limit.
    bool byWidth = static_cast<long long>(limit.width) * high <= static_cast<long long>(limit.height) * wide;
    long scaledWide = byWidth ? limit.width : static_cast<long>(static_cast<long long>(wide) * limit.height / high);
    long scaledHigh = byWidth ? static_cast<long>(static_cast<long long>(high) * limit.width / wide) : limit.height;
    fit.columns = static_cast<int>(scaledWide / cell.width);
    fit.rows = static_cast<int>(scaledHigh / cell.height);
  }
  int step = std::max(1, heightStep);
  // With 23 rows of 20 pixels and a step of 6, 460 becomes 456. The rows still count in full, and
  // a height below one step becomes 0 and fits nothing.
  fit.pixels = PixelSize{fit.columns * cell.width, fit.rows * cell.height / step * step};
  if (fit.pixels.width <= 0 || fit.pixels.height <= 0) return PictureFit{};
  return fit;
}

PixelSize tighterLimit(PixelSize a, PixelSize b) {
  if (!a.known()) return b;
  if (!b.known()) return a;
  return PixelSize{std::min(a.width, b.width), std::min(a.height, b.height)};
}

PictureFit fitKeepingShape(PixelSize picture, int columns, int rows, PixelSize cell, PixelSize limit,
                           int heightStep) {
  if (columns <= 0 || rows <= 0 || !cell.known() || !picture.known()) return PictureFit{};
  long long wide = static_cast<long long>(columns) * cell.width;
  long long high = static_cast<long long>(rows) * cell.height;
  if (limit.known()) {
    wide = std::min<long long>(wide, limit.width);
    high = std::min<long long>(high, limit.height);
  }
  const int mostColumns = static_cast<int>(wide / cell.width);
  const int mostRows = static_cast<int>(high / cell.height);
  // The clamps below need an upper bound of at least 1.
  if (mostColumns <= 0 || mostRows <= 0) return PictureFit{};
  // The picture as large as the area lets it be, its shape kept.
  const bool byHeight = static_cast<long long>(picture.width) * high <= static_cast<long long>(picture.height) * wide;
  const double shownWide = byHeight ? static_cast<double>(picture.width) * high / picture.height : wide;
  const double shownHigh = byHeight ? high : static_cast<double>(picture.height) * wide / picture.width;
  PictureFit fit;
  // Rounding to the nearest cell may stretch the picture slightly. A 320 by 200 picture in 800 by
  // 480 pixels could be 768 wide, which at 10 pixels a cell is 76.8 and becomes 77 columns.
  fit.columns = std::clamp(static_cast<int>(shownWide / cell.width + 0.5), 1, mostColumns);
  fit.rows = std::clamp(static_cast<int>(shownHigh / cell.height + 0.5), 1, mostRows);
  const int step = std::max(1, heightStep);
  fit.pixels = PixelSize{fit.columns * cell.width, fit.rows * cell.height / step * step};
  if (fit.pixels.height <= 0) return PictureFit{};
  return fit;
}
