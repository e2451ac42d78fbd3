/*
 * Encodes a picture to PNG or JPEG bytes in memory and can afterwards overwrite the size fields in
 * such bytes. A pixel is a 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue in 0
 * to 7. The PNG path lays out all rows first and gives libpng pointers into them, while the JPEG
 * path feeds libjpeg one row at a time.
 */
#include "harness/image_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <jpeglib.h>

namespace ImageWriter {

namespace {

// Called by libpng for each piece of output; the io pointer is the string given to
// png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, std::size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
// Has to exist although it does nothing: given a null flush function, libpng falls back on one
// that takes the io pointer for a FILE.
void noFlush(png_structp) {}

std::uint8_t red(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
std::uint8_t green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
std::uint8_t blue(std::uint32_t p) { return static_cast<std::uint8_t>(p); }

// The rows of the picture in the layout of the kind.
std::vector<std::vector<png_byte>> pngRows(const PixelImage& image, PngKind kind,
                                           const std::map<std::uint32_t, int>& palette) {
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    std::vector<png_byte>& row = rows[y];
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      switch (kind) {
        case PngKind::Grey: row.push_back(green(p)); break;
        // One byte per index. The at() throws for an unknown colour, so the palette must have been
        // filled from this same picture, with the top byte masked off in the same way.
        case PngKind::Palette: row.push_back(static_cast<png_byte>(palette.at(p & 0xFFFFFF))); break;
        case PngKind::Deep:
          // Doubling the byte multiplies it by 257, which maps the 8-bit range onto the whole
          // 16-bit one: 80h becomes 8080h and FFh becomes FFFFh.
          for (std::uint8_t c : {red(p), green(p), blue(p)}) {
            row.push_back(c);
            row.push_back(c);
          }
          break;
        default:
          row.push_back(red(p));
          row.push_back(green(p));
          row.push_back(blue(p));
          if (kind == PngKind::Rgba) row.push_back(static_cast<png_byte>(p >> 24));
      }
    }
  }
  return rows;
}

int colourType(PngKind kind) {
  switch (kind) {
    case PngKind::Rgba: return PNG_COLOR_TYPE_RGBA;
    case PngKind::Grey: return PNG_COLOR_TYPE_GRAY;
    case PngKind::Palette: return PNG_COLOR_TYPE_PALETTE;
    default: return PNG_COLOR_TYPE_RGB;
  }
}

// The CRC of PNG chunks, over the type and the data.
std::uint32_t crc(const std::string& bytes, std::size_t from, std::size_t length) {
  // Starts from all ones, takes each byte lowest bit first and inverts the result, as PNG asks.
  std::uint32_t c = 0xFFFFFFFF;
  for (std::size_t i = from; i < from + length; ++i) {
    c ^= static_cast<std::uint8_t>(bytes[i]);
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFF;
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  // Overwrites in place and never lengthens the string, so at + size must lie within it. With size
  // 2, 0280h is stored as 02h, then 80h.
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

}  // namespace

std::string png(const PixelImage& image, PngKind kind) {
  std::map<std::uint32_t, int> palette;
  std::vector<png_color> colours;
  if (kind == PngKind::Palette) {
    for (std::uint32_t p : image.pixels) {
      // Indices follow first appearance. Pixels that differ only in the top byte share an entry.
      if (palette.count(p & 0xFFFFFF)) continue;
      palette[p & 0xFFFFFF] = static_cast<int>(colours.size());
      colours.push_back({red(p), green(p), blue(p)});
    }
    // An index has to fit in one byte. Leaving here, before libpng has made anything, leaves
    // nothing to free.
    if (colours.size() > 256) return {};
  }
  std::vector<std::vector<png_byte>> rows = pngRows(image, kind, palette);
  std::vector<png_bytep> pointers;
  // These point into the rows, which must be neither resized nor destroyed until png_write_png has
  // returned.
  for (auto& row : rows) pointers.push_back(row.data());
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to here. The rows, pointers and output string are
  // declared earlier, so the jump passes over none of their constructions.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, noFlush);
  // A palette picture stays at depth 8 even with few colours, because its rows hold a whole byte
  // per index.
  png_set_IHDR(png, info, image.width, image.height, kind == PngKind::Deep ? 16 : 8, colourType(kind),
               kind == PngKind::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (kind == PngKind::Palette) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string jpeg(const PixelImage& image, int quality, bool grey) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The error handler goes in first because jpeg_create_compress may already need it.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = grey ? 1 : 3;
  info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set before this call, and the quality after
  // it, or the defaults would replace it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  for (int y = 0; y < image.height; ++y) {
    row.clear();
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      if (grey) {
        row.push_back(green(p));
      } else {
        row.push_back(red(p));
        row.push_back(green(p));
        row.push_back(blue(p));
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The buffer and size are final only after jpeg_finish_compress. The buffer was allocated for
  // the caller, and jpeg_destroy_compress does not release it, hence the free below.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

std::string pngWithHeaderSize(const std::string& png, std::uint32_t width, std::uint32_t height) {
  // Signature (8), IHDR length (4) and type (4), then width and height.
  std::string out = png;
  putBigEndian(out, 16, width, 4);
  putBigEndian(out, 20, height, 4);
  // Comes after both size fields because the CRC covers them: 4 type bytes and 13 data bytes, 12
  // to 28, with the CRC itself at 29.
  putBigEndian(out, 29, crc(out, 12, 17), 4);
  return out;
}

std::string jpegWithHeaderSize(const std::string& jpeg, std::uint16_t width, std::uint16_t height) {
  std::string out = jpeg;
  // Starts past the two-byte start marker and stops at the first baseline (C0h) or progressive
  // (C2h) frame header. The bound keeps the last byte written, i + 8, inside the string; with no
  // such header the bytes come back unchanged.
  for (std::size_t i = 2; i + 9 < out.size(); ++i) {
    const auto marker = static_cast<std::uint8_t>(out[i + 1]);
    if (static_cast<std::uint8_t>(out[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
      // Marker, length (2), precision (1), then height and width.
      putBigEndian(out, i + 5, height, 2);
      putBigEndian(out, i + 7, width, 2);
      break;
    }
  }
  return out;
}

PixelImage testPattern(int width, int height) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Runs from 0 at the left edge to 255 at the right: with width 5, x = 1 gives 255 / 4 = 63.
      // The max avoids a division by zero when there is a single column.
      const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / std::max(1, width - 1));
      const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / std::max(1, height - 1));
      const std::uint32_t b = x == y ? 255 : 40;
      // The top byte is left 0, so written as Rgba this picture is fully transparent.
      image.at(x, y) = r << 16 | g << 8 | b;
    }
  return image;
}

}  // namespace ImageWriter
