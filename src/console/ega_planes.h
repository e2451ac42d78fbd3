#pragma once

#include <array>
#include <cstdint>

#include "console/pixel_image.h"

// The EGA's 640 by 350, 16-colour mode as memory: four bit planes of 80
// bytes by 350 lines written through the Map Mask, and 16 palette registers
// in the 6-bit form (bits 0-2 blue, green, red at two thirds; bits 3-5 at one
// third).
class EgaPlanes {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 350;
  static constexpr int BytesPerLine = 80;
  static constexpr int PlaneSize = BytesPerLine * Height;

  // Blanks every plane, all planes enabled, palette back to the standard 16.
  void reset();

  // Which planes the next stores go to: bit k enables plane k.
  void setMapMask(std::uint8_t mask) { mapMask_ = mask & 0x0F; }

  // Stores a byte at an offset of video memory in every enabled plane;
  // offsets outside the planes are ignored.
  void store(int offset, std::uint8_t value);

  std::uint8_t planeByte(int plane, int offset) const { return planes_[plane][offset]; }

  // The colour index 0-15 of a pixel.
  int pixel(int x, int y) const;

  void setPalette(const std::array<std::uint8_t, 16>& registers) { palette_ = registers; }
  const std::array<std::uint8_t, 16>& palette() const { return palette_; }

  // The 24-bit colour of a 6-bit palette register value.
  static std::uint32_t registerRgb(std::uint8_t value);
  // The 24-bit colour shown for a pixel.
  std::uint32_t pixelRgb(int x, int y) const { return registerRgb(palette_[pixel(x, y)]); }

  // The picture as shown: every pixel in the colour of its palette register.
  PixelImage image() const;

  // The registers after a mode set: the 16 standard text colours.
  static std::array<std::uint8_t, 16> standardPalette();

 private:
  std::array<std::array<std::uint8_t, PlaneSize>, 4> planes_{};
  std::array<std::uint8_t, 16> palette_ = standardPalette();
  std::uint8_t mapMask_ = 0x0F;
};
