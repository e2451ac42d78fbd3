#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture as pixels to show: 0xRRGGBB each, row by row from the top left.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  PixelImage() = default;
  PixelImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The image at another size, each pixel taken from the source pixel under
// its centre, so that hard edges stay hard and no new colours appear.
PixelImage scaledNearest(const PixelImage& image, int width, int height);

// The image at another size, each pixel the average of the source pixels
// its area covers, so that a photograph made smaller keeps its detail
// without speckle. Meant for making pictures smaller.
PixelImage scaledAveraged(const PixelImage& image, int width, int height);
