#pragma once

#include <cstdint>

// The largest picture of its own size that is shown: 8192 pixels either way
// and 64 million pixels in all. Decoders look at the size in the file's
// header and decode nothing larger.
struct PictureLimits {
  int width = 8192;
  int height = 8192;
  std::int64_t pixels = 64'000'000;

  // Whether a picture of this size is within the limits.
  bool admit(std::int64_t w, std::int64_t h) const { return w <= width && h <= height && w * h <= pixels; }
};

// What decoding a picture file came to.
enum class PictureDecode {
  Decoded,       // the pixels are there
  NotDecodable,  // not a picture of the format, damaged, or the library is missing
  TooLarge,      // its header gives a size above the limits
};
