// Feeds arbitrary bytes to the JPEG decoder as a whole picture file: it must
// never read or write outside the file or the image, nor leave an image
// that does not match its size, whatever the bytes. The limits are smaller
// than the programs' so that a header claiming a huge picture costs little.
#include <cstddef>
#include <cstdint>
#include <span>

#include "links/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PixelImage image;
  const PictureLimits limits{1024, 1024, 1 << 20};
  const PictureDecode result = decodeJpeg(std::span<const std::uint8_t>(data, size), image, limits);
  const bool sized = image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
  if (!sized) __builtin_trap();
  if (result == PictureDecode::Decoded && (image.width < 1 || !limits.admit(image.width, image.height)))
    __builtin_trap();
  if (result != PictureDecode::Decoded && !image.pixels.empty()) __builtin_trap();
  for (std::uint32_t pixel : image.pixels)
    if (pixel > 0xFFFFFF) __builtin_trap();
  return 0;
}
