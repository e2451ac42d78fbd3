#pragma once

#include <cstdint>
#include <span>

#include "console/pixel_image.h"
#include "links/picture_decoding.h"

// Decodes a PNG file (all colour types, depths and interlacing) into its
// pixels at its own size and colours; transparency is laid over black. A
// picture whose header gives a size above the limits is not decoded. The
// image is empty unless the result is Decoded. Loads the PNG library on the
// first call.
PictureDecode decodePng(std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits = {});
