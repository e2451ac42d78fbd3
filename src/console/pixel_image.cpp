/*
 * Resizes 0xRRGGBB images in two ways, both mapping target positions to source positions in
 * integer arithmetic. The source columns are worked out once, since they are the same for every
 * row, and the target is then filled row by row. One way copies a single source pixel; the other
 * gathers sums per target column and divides them when a target row is complete. A width or height
 * of zero or less gives an empty image, which also keeps the divisions by the target size defined.
 */
#include "console/pixel_image.h"

#include <algorithm>

namespace {

// The source index under the centre of target index i of n, from m.
int sourceIndex(int i, int n, int m) {
  // Doubling both sides keeps the half pixel of the centre in whole numbers: i = 1, n = 2, m = 5
  // gives 15 / 4 = 3.
  return static_cast<int>((static_cast<long long>(2 * i + 1) * m) / (2LL * n));
}

}  // namespace

PixelImage scaledNearest(const PixelImage& image, int width, int height) {
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return PixelImage{};
  PixelImage out(width, height);
  std::vector<int> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) columns[x] = sourceIndex(x, width, image.width);
  for (int y = 0; y < height; ++y) {
    int sy = sourceIndex(y, height, image.height);
    const std::uint32_t* from = &image.pixels[static_cast<std::size_t>(sy) * image.width];
    std::uint32_t* to = &out.pixels[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) to[x] = from[columns[x]];
  }
  return out;
}

namespace {

// The source indexes [first, end) that target index i of n covers, from m;
// never empty.
void coveredRange(int i, int n, int m, int& first, int& end) {
  // Each end is the next index's start, so shrinking leaves no gap or overlap: 5 to 2 gives [0, 2)
  // and [2, 5).
  first = static_cast<int>(static_cast<long long>(i) * m / n);
  end = static_cast<int>(static_cast<long long>(i + 1) * m / n);
  // Enlarging can give an empty range; taking one pixel keeps the later division by the count away
  // from 0.
  if (end <= first) end = first + 1;
}

}  // namespace

PixelImage scaledAveraged(const PixelImage& image, int width, int height) {
  if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return PixelImage{};
  PixelImage out(width, height);
  // Sums per target column of the rows gathered so far: red, green, blue, count.
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(width) * 4);
  std::vector<int> firstColumn(static_cast<std::size_t>(width));
  std::vector<int> endColumn(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) coveredRange(x, width, image.width, firstColumn[x], endColumn[x]);
  for (int y = 0; y < height; ++y) {
    int firstRow = 0;
    int endRow = 0;
    coveredRange(y, height, image.height, firstRow, endRow);
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = firstRow; sy < endRow; ++sy) {
      const std::uint32_t* from = &image.pixels[static_cast<std::size_t>(sy) * image.width];
      for (int x = 0; x < width; ++x) {
        std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
        for (int sx = firstColumn[x]; sx < endColumn[x]; ++sx) {
          sum[0] += from[sx] >> 16 & 0xFF;
          sum[1] += from[sx] >> 8 & 0xFF;
          sum[2] += from[sx] & 0xFF;
          sum[3] += 1;
        }
      }
    }
    std::uint32_t* to = &out.pixels[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      const std::uint64_t* sum = &sums[static_cast<std::size_t>(x) * 4];
      // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives 6 / 2 = 3.
      auto mean = [&](int c) { return static_cast<std::uint32_t>((sum[c] + sum[3] / 2) / sum[3]); };
      to[x] = mean(0) << 16 | mean(1) << 8 | mean(2);
    }
  }
  return out;
}
