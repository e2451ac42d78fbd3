/*
 * Models EGA video memory and turns it into colours. Stores land in the planes chosen by the map
 * mask, and a pixel gathers one bit from each plane into an index. That index picks a palette
 * register, whose six bits become 24-bit RGB for image().
 */
#include "console/ega_planes.h"

void EgaPlanes::reset() {
  for (auto& plane : planes_) plane.fill(0);
  mapMask_ = 0x0F;
  palette_ = standardPalette();
}

void EgaPlanes::store(int offset, std::uint8_t value) {
  if (offset < 0 || offset >= PlaneSize) return;
  for (int p = 0; p < 4; ++p)
    if (mapMask_ & (1 << p)) planes_[p][offset] = value;
}

int EgaPlanes::pixel(int x, int y) const {
  int offset = y * BytesPerLine + x / 8;
  int bit = 7 - x % 8;
  int index = 0;
  for (int p = 0; p < 4; ++p)
    if (planes_[p][offset] & (1 << bit)) index |= 1 << p;
  return index;
}

std::uint32_t EgaPlanes::registerRgb(std::uint8_t v) {
  auto level = [v](int twoThirdsBit, int oneThirdBit) {
    int l = ((v >> twoThirdsBit) & 1) * 2 + ((v >> oneThirdBit) & 1);
    return static_cast<std::uint32_t>(l * 85);
  };
  // 0x14 gives red 170, green 85 and blue 0, which is 0xAA5500.
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

std::array<std::uint8_t, 16> EgaPlanes::standardPalette() {
  // Colours 0-7 at two thirds, brown with the green at one third, 8-15 with
  // every one-third bit added.
  return {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
          0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
}

PixelImage EgaPlanes::image() const {
  PixelImage out(Width, Height);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) out.at(x, y) = pixelRgb(x, y);
  return out;
}
