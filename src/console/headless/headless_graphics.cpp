/*
 * Stands in for the picture screen and records what was asked of it. A mode set blanks the planes
 * and drops the last image; until setTextMode() ends the mode, showImage() replaces that image.
 * writePng() reads only the planes and palette, whatever the mode.
 */
#include "console/headless/headless_graphics.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

bool HeadlessGraphics::setGraphicsMode() {
  if (adapterClass_ <= 1) return false;
  planes_.reset();
  image_ = PixelImage{};
  inGraphics_ = true;
  ++modeSets_;
  return true;
}

void HeadlessGraphics::showImage(const PixelImage& image) {
  if (!inGraphics_) return;
  image_ = image;
  ++imagesShown_;
}

namespace {

// Closes the file however the write ends.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool HeadlessGraphics::writePng(const std::string& path) const {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(EgaPlanes::Width * 3);
  // libpng reports its failures by jumping back here; nothing with a
  // destructor is created between here and the end of the writing.
  if (!info || setjmp(png_jmpbuf(png))) {
    // Also reached with info null, when its creation failed; libpng accepts that.
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, EgaPlanes::Width, EgaPlanes::Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < EgaPlanes::Height; ++y) {
    for (int x = 0; x < EgaPlanes::Width; ++x) {
      std::uint32_t rgb = planes_.pixelRgb(x, y);
      // 0xAA5500 goes out as AA, 55, 00; each cast keeps the low eight bits.
      row[3 * x] = static_cast<png_byte>(rgb >> 16);
      row[3 * x + 1] = static_cast<png_byte>(rgb >> 8);
      row[3 * x + 2] = static_cast<png_byte>(rgb);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail to reach the file only now, and the closer ignores the result of
  // fclose, so the flush is checked here.
  return std::fflush(file.get()) == 0;
}
