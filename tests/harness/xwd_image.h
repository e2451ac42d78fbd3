#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A screenshot as xwd writes it (true-colour ZPixmap), read into pixels.
struct XwdImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const XwdImage&) const = default;
};

// False when the bytes are no xwd dump of 24 or 32 bits a pixel.
bool readXwd(const std::string& bytes, XwdImage* out);
