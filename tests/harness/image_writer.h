#pragma once

#include <cstdint>
#include <string>

#include "console/pixel_image.h"

// Makes PNG and JPEG files of pictures for tests and the sample documents.
namespace ImageWriter {

// How a PNG holds its pixels.
enum class PngKind {
  Rgb,         // 8-bit red, green, blue
  Rgba,        // 8-bit with alpha: the alpha is the top byte of each pixel
  Grey,        // 8-bit grey (the green of each pixel)
  Palette,     // a palette of the picture's colours (at most 256)
  Interlaced,  // 8-bit red, green, blue, Adam7 interlaced
  Deep,        // 16-bit red, green, blue
};

// The PNG file's bytes; empty when the picture cannot be written so.
std::string png(const PixelImage& image, PngKind kind = PngKind::Rgb);

// The JPEG file's bytes at a quality of 0 to 100, in colour or grey (the
// green of each pixel).
std::string jpeg(const PixelImage& image, int quality = 95, bool grey = false);

// A PNG whose header gives another size, its CRC put right: the size is
// looked at before anything is decoded.
std::string pngWithHeaderSize(const std::string& png, std::uint32_t width, std::uint32_t height);

// A JPEG whose frame header gives another size.
std::string jpegWithHeaderSize(const std::string& jpeg, std::uint16_t width, std::uint16_t height);

// A picture of colour bands and a diagonal: every row and column differs.
PixelImage testPattern(int width, int height);

}  // namespace ImageWriter
