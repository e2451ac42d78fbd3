/*
 * Turns a sixel stream back into pixels. The decoder finds the DCS start, its 'q' and the raster
 * attributes, then walks the data up to the next ESC. The column x, the six-pixel-high band and
 * the current colour register carry the drawing state through that walk.
 */
#include "harness/sixel_image.h"

#include <cctype>
#include <map>

namespace {

// Reads a run of ';'-separated numbers starting at pos.
std::vector<int> numbers(const std::string& s, size_t& pos) {
  std::vector<int> out;
  for (;;) {
    int n = 0;
    bool any = false;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
      n = n * 10 + (s[pos++] - '0');
      any = true;
    }
    out.push_back(any ? n : 0);
    if (pos < s.size() && s[pos] == ';') ++pos;
    else return out;
  }
}

std::uint32_t percentRgb(int r, int g, int b) {
  // Adding 50 rounds to the nearest level: 50 percent gives 12800 / 100 = 128.
  auto level = [](int p) { return static_cast<std::uint32_t>((p * 255 + 50) / 100); };
  return level(r) << 16 | level(g) << 8 | level(b);
}

}  // namespace

bool decodeSixel(const std::string& bytes, SixelImage* out) {
  size_t start = bytes.find("\033P");
  if (start == std::string::npos) return false;
  size_t pos = bytes.find('q', start);
  if (pos == std::string::npos || bytes.compare(pos + 1, 1, "\"") != 0) return false;
  pos += 2;
  std::vector<int> raster = numbers(bytes, pos);
  if (raster.size() < 4) return false;
  SixelImage image;
  // The first two raster numbers are the pixel aspect ratio, so the size starts at the third.
  image.width = raster[2];
  image.height = raster[3];
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, -1);
  std::map<int, std::uint32_t> registers;
  int colour = 0;
  int x = 0;
  int band = 0;
  auto put = [&](int bits, int count) {
    for (int i = 0; i < count; ++i, ++x)
      for (int b = 0; b < 6; ++b) {
        int y = band * 6 + b;
        // Sixels reaching past the raster size are clipped: with height 25, band 4 keeps only its
        // top bit, y = 24.
        if ((bits >> b & 1) && x < image.width && y < image.height)
          image.pixels[static_cast<size_t>(y) * image.width + x] = static_cast<std::int32_t>(registers[colour]);
      }
  };
  while (pos < bytes.size() && bytes[pos] != '\033') {
    char c = bytes[pos++];
    if (c == '#') {
      std::vector<int> n = numbers(bytes, pos);
      colour = n[0];
      // "#3;2;100;0;0" defines register 3 as 0xFF0000 and selects it; "#3" alone only selects.
      if (n.size() >= 5 && n[1] == 2) {
        registers[colour] = percentRgb(n[2], n[3], n[4]);
        image.registers.push_back(registers[colour]);
      }
    } else if (c == '!') {
      int count = numbers(bytes, pos)[0];
      // A repeat such as "!12~" draws the bits of '~', 63, in twelve columns.
      if (pos < bytes.size()) put(bytes[pos++] - '?', count);
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      put(c - '?', 1);
    }
  }
  *out = std::move(image);
  return true;
}
