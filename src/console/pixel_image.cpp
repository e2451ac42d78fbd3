#include "console/pixel_image.h"

namespace {

// The source index under the centre of target index i of n, from m.
int sourceIndex(int i, int n, int m) {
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
