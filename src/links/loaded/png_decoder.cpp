#include "links/png_decoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

#include "links/png_library.h"

namespace {

// The file as the library reads it, a piece at a time.
struct Source {
  std::span<const std::uint8_t> file;
  std::size_t at = 0;
};

void readBytes(png_structp png, png_bytep out, std::size_t length) {
  const PngLibrary& lib = *pngLibrary();
  auto* source = static_cast<Source*>(lib.png_get_io_ptr(png));
  if (length > source->file.size() - source->at) lib.png_error(png, "file ends early");
  std::memcpy(out, source->file.data() + source->at, length);
  source->at += length;
}

// The library's failures leave by a long jump back to readImage; nothing
// is written anywhere, since the terminal belongs to the screen.
[[noreturn]] void failed(png_structp png, png_const_charp) {
  pngLibrary()->png_longjmp(png, 1);
  std::abort();  // the jump never comes back
}
void warned(png_structp, png_const_charp) {}

// Asks for every picture as 8-bit red, green, blue and alpha.
void askForRgba(const PngLibrary& lib, png_structp png, png_infop info, int depth, int colourType) {
  const bool transparent = lib.png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE) lib.png_set_palette_to_rgb(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) lib.png_set_expand_gray_1_2_4_to_8(png);
  if (transparent) lib.png_set_tRNS_to_alpha(png);
  if (depth == 16) lib.png_set_strip_16(png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) lib.png_set_gray_to_rgb(png);
  if ((colourType & PNG_COLOR_MASK_ALPHA) == 0 && !transparent) lib.png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// Red, green, blue and alpha bytes, four to a pixel, turned in place into
// the image's colours with the alpha laid over black.
void overBlack(PixelImage& image) {
  for (std::uint32_t& pixel : image.pixels) {
    std::uint8_t rgba[4];
    std::memcpy(rgba, &pixel, 4);
    auto over = [&](int c) { return static_cast<std::uint32_t>((rgba[c] * rgba[3] + 127) / 255); };
    pixel = over(0) << 16 | over(1) << 8 | over(2);
  }
}

// Everything between creating and destroying the reader. The library's
// failures jump back to the setjmp here, so no object with a destructor is
// made in this frame.
PictureDecode readImage(const PngLibrary& lib, png_structp png, png_infop info, PixelImage& image,
                        const PictureLimits& limits) {
  if (setjmp(*lib.png_set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) return PictureDecode::NotDecodable;
  lib.png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colourType = 0;
  lib.png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
  if (!limits.admit(width, height)) return PictureDecode::TooLarge;
  askForRgba(lib, png, info, depth, colourType);
  const int passes = lib.png_set_interlace_handling(png);
  lib.png_read_update_info(png, info);
  if (lib.png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return PictureDecode::NotDecodable;
  image = PixelImage(static_cast<int>(width), static_cast<int>(height));
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y)
      lib.png_read_row(png, reinterpret_cast<png_bytep>(&image.pixels[static_cast<std::size_t>(y) * width]), nullptr);
  }
  overBlack(image);
  return PictureDecode::Decoded;
}

}  // namespace

PictureDecode decodePng(std::span<const std::uint8_t> file, PixelImage& image, const PictureLimits& limits) {
  image = PixelImage{};
  const PngLibrary* lib = pngLibrary();
  if (lib == nullptr) return PictureDecode::NotDecodable;
  Source source{file};
  png_structp png = lib->png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, warned);
  if (png == nullptr) return PictureDecode::NotDecodable;
  png_infop info = lib->png_create_info_struct(png);
  PictureDecode result = PictureDecode::NotDecodable;
  if (info != nullptr) {
    lib->png_set_read_fn(png, &source, readBytes);
    try {
      result = readImage(*lib, png, info, image, limits);
    } catch (const std::bad_alloc&) {
      result = PictureDecode::NotDecodable;
    }
  }
  lib->png_destroy_read_struct(&png, &info, nullptr);
  if (result != PictureDecode::Decoded) image = PixelImage{};
  return result;
}
