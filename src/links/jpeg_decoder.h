#pragma once

#include <cstdint>
#include <span>

#include "console/pixel_image.h"
#include "links/picture_decoding.h"

// Decodes a JPEG file (grey, colour or CMYK, baseline or progressive) into
// its pixels at its own size and colours. A picture whose header gives a
// size above the limits is not decoded. The image is empty unless the
// result is Decoded. Loads the JPEG library on the first call.
PictureDecode decodeJpeg(std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits = {});
