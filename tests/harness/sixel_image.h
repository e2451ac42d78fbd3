#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Decodes the first sixel picture in a byte stream (DCS ... q ... ST) into
// its pixels, so that tests can look at what a terminal would show.
struct SixelImage {
  int width = 0;   // as the raster attributes give it
  int height = 0;
  // 0xRRGGBB per pixel, row by row; -1 where no sixel set the pixel.
  std::vector<std::int32_t> pixels;
  // The colour registers as defined, percent converted back to 0-255.
  std::vector<std::uint32_t> registers;

  std::int32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// False when the stream holds no sixel picture with raster attributes.
bool decodeSixel(const std::string& bytes, SixelImage* out);
