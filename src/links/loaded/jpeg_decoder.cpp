#include "links/jpeg_decoder.h"

#include <csetjmp>
#include <new>
#include <vector>

#include "links/jpeg_library.h"

namespace {

// The library's error manager with the way back for its failures.
struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void failed(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }
// Nothing is written anywhere, since the terminal belongs to the screen.
void quiet(j_common_ptr) {}

// One decoded row into the image: red, green, blue, or CMYK as the library
// gives it (inverted in files from Adobe programs).
void packRow(const jpeg_decompress_struct& info, const std::uint8_t* row, std::uint32_t* out) {
  const bool cmyk = info.out_color_space == JCS_CMYK;
  for (JDIMENSION x = 0; x < info.output_width; ++x) {
    if (!cmyk) {
      const std::uint8_t* p = row + 3 * x;
      out[x] = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
      continue;
    }
    const std::uint8_t* p = row + 4 * x;
    auto ink = [&](int c) { return info.saw_Adobe_marker ? p[c] : 255 - p[c]; };
    auto channel = [&](int c) { return static_cast<std::uint32_t>((ink(c) * ink(3) + 127) / 255); };
    out[x] = channel(0) << 16 | channel(1) << 8 | channel(2);
  }
}

// Everything between creating and destroying the decompressor. The
// library's failures jump back to the setjmp here, so no object with a
// destructor is made in this frame.
PictureDecode readImage(const JpegLibrary& lib, jpeg_decompress_struct& info, ErrorExit& error,
                        std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits,
                        std::vector<std::uint8_t>& row) {
  if (setjmp(error.jump)) return PictureDecode::NotDecodable;
  lib.jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof(info));
  lib.jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  if (lib.jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return PictureDecode::NotDecodable;
  if (!limits.admit(info.image_width, info.image_height)) return PictureDecode::TooLarge;
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  lib.jpeg_start_decompress(&info);
  if (info.output_components != (cmyk ? 4 : 3) || info.output_width != info.image_width ||
      info.output_height != info.image_height)
    return PictureDecode::NotDecodable;
  image = PixelImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    JSAMPROW rows[1] = {row.data()};
    if (lib.jpeg_read_scanlines(&info, rows, 1) != 1) return PictureDecode::NotDecodable;
    packRow(info, row.data(), &image.pixels[static_cast<std::size_t>(y) * info.output_width]);
  }
  return PictureDecode::Decoded;
}

}  // namespace

PictureDecode decodeJpeg(std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits) {
  image = PixelImage{};
  const JpegLibrary* lib = jpegLibrary();
  if (lib == nullptr || file.empty()) return PictureDecode::NotDecodable;
  ErrorExit error{};
  jpeg_decompress_struct info{};
  info.err = lib->jpeg_std_error(&error.manager);
  error.manager.error_exit = failed;
  error.manager.output_message = quiet;
  std::vector<std::uint8_t> row;
  PictureDecode result = PictureDecode::NotDecodable;
  try {
    result = readImage(*lib, info, error, file, image, limits, row);
  } catch (const std::bad_alloc&) {
    result = PictureDecode::NotDecodable;
  }
  // Safe after a failure anywhere: the struct was zeroed before creation.
  lib->jpeg_destroy_decompress(&info);
  if (result != PictureDecode::Decoded) image = PixelImage{};
  return result;
}
