/*
 * Turns the bytes of an xwd dump into an XwdImage. Big-endian header words give the layout, then
 * each pixel is gathered in the image's own byte order and its masked channels are scaled to
 * 0xRRGGBB. The result is moved out only at the end, so a false return leaves the caller's image
 * as it was.
 */
#include "harness/xwd_image.h"

namespace {

std::uint32_t bigEndian(const std::string& s, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

// The mask's bits of a pixel as 0-255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no set bit for the loop below to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  std::uint32_t max = mask >> shift;
  // Mask 0xFF00 gives shift 8 and max 255, so its values pass unchanged; a narrower mask is
  // stretched to 255.
  return ((pixel & mask) >> shift) * 255 / max;
}

}  // namespace

bool readXwd(const std::string& bytes, XwdImage* out) {
  // The last field read is 19, which ends at byte 80.
  if (bytes.size() < 100) return false;
  auto field = [&](int index) { return bigEndian(bytes, static_cast<size_t>(index) * 4); };
  std::uint32_t headerSize = field(0);
  if (field(1) != 7 || field(2) != 2) return false;  // version 7, ZPixmap
  int width = static_cast<int>(field(4));
  int height = static_cast<int>(field(5));
  bool lsbFirst = field(7) == 0;
  std::uint32_t bitsPerPixel = field(11);
  std::uint32_t bytesPerLine = field(12);
  std::uint32_t masks[3] = {field(14), field(15), field(16)};
  std::uint32_t colours = field(19);
  if (bitsPerPixel != 32 && bitsPerPixel != 24) return false;
  // The pixels follow the header and a colour map of 12 bytes an entry.
  size_t data = headerSize + static_cast<size_t>(colours) * 12;
  if (bytes.size() < data + static_cast<size_t>(bytesPerLine) * height) return false;
  XwdImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  size_t step = bitsPerPixel / 8;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      size_t at = data + static_cast<size_t>(y) * bytesPerLine + x * step;
      std::uint32_t pixel = 0;
      for (size_t b = 0; b < step; ++b) {
        std::uint32_t byte = static_cast<unsigned char>(bytes[at + b]);
        // With three bytes, the first lands at bit 0 or at bit 16.
        pixel |= lsbFirst ? byte << (8 * b) : byte << (8 * (step - 1 - b));
      }
      image.pixels[static_cast<size_t>(y) * width + x] =
          channel(pixel, masks[0]) << 16 | channel(pixel, masks[1]) << 8 | channel(pixel, masks[2]);
    }
  *out = std::move(image);
  return true;
}
