/*
 * Builds a PCX file in memory: a header, then each scan line sampled from the pixel function into
 * four bit planes and run-length encoded. A line is complete before it is encoded, so the run
 * style changes only how its bytes are packed, not the picture they stand for.
 */
#include "harness/pcx_writer.h"

#include <fstream>

namespace PcxWriter {
namespace {

constexpr int PlaneBytes = Width / 8;
constexpr int Planes = 4;
constexpr int MaxRun = 63;

// Low byte first: 639 is 027Fh and is stored as 7Fh, 02h.
void putWord(std::vector<std::uint8_t>& out, int offset, int value) {
  out[offset] = static_cast<std::uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::vector<std::uint8_t> header(const ColourMap& colours) {
  std::vector<std::uint8_t> out(128, 0);
  out[0] = 0x0A;  // manufacturer
  out[1] = 5;     // version
  out[2] = 1;     // run-length encoding
  out[3] = 1;     // bits per pixel in a plane
  // The window's far corner is inclusive, hence the minus 1; its near corner stays at the zeros
  // the header was filled with.
  putWord(out, 8, Width - 1);
  putWord(out, 10, Height - 1);
  putWord(out, 12, 75);
  putWord(out, 14, 75);
  for (int k = 0; k < 16; ++k)
    for (int c = 0; c < 3; ++c) out[16 + 3 * k + c] = colours[k][c];
  out[65] = Planes;
  putWord(out, 66, PlaneBytes);
  putWord(out, 68, 1);  // colour palette
  return out;
}

// One scan line as its 4 plane lines one after the other.
std::vector<std::uint8_t> scanLine(const PixelFunction& pixel, int y) {
  std::vector<std::uint8_t> line(Planes * PlaneBytes, 0);
  for (int x = 0; x < Width; ++x) {
    int colour = pixel(x, y) & 0x0F;
    for (int p = 0; p < Planes; ++p)
      if (colour & (1 << p)) line[p * PlaneBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return line;
}

void putRun(std::vector<std::uint8_t>& out, std::uint8_t value, int count, RunStyle style) {
  // A byte of C0h or more would be read as a count, so even Plain writes it as a run of one: C5h
  // becomes C1h, C5h.
  if (count == 1 && value < 0xC0 && style == RunStyle::Plain) {
    out.push_back(value);
    return;
  }
  out.push_back(static_cast<std::uint8_t>(0xC0 | count));
  out.push_back(value);
}

// Encodes bytes [begin, end) of a scan line as runs that never leave it.
void encodeSpan(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& line, int begin,
                int end, RunStyle style) {
  int i = begin;
  while (i < end) {
    // The count has six bits, so longer repeats are split: 80 equal bytes become a run of 63 and
    // one of 17.
    int count = 1;
    while (i + count < end && count < MaxRun && line[i + count] == line[i]) ++count;
    putRun(out, line[i], count, style);
    i += count;
  }
}

}  // namespace

ColourMap standardColours() {
  ColourMap map{};
  for (int k = 0; k < 16; ++k) {
    // Bit 3 lifts all three levels by 85: colour 12 is 255, 85, 85.
    int bright = (k & 8) ? 85 : 0;
    auto level = [&](int bit) { return static_cast<std::uint8_t>(((k & bit) ? 170 : 0) + bright); };
    map[k] = {level(4), level(2), level(1)};
  }
  map[6][1] = 85;  // brown, not dark yellow
  return map;
}

std::vector<std::uint8_t> encode(const PixelFunction& pixel, const ColourMap& colours, RunStyle style) {
  std::vector<std::uint8_t> out = header(colours);
  for (int y = 0; y < Height; ++y) {
    std::vector<std::uint8_t> line = scanLine(pixel, y);
    if (style == RunStyle::Odd) {
      // Puts out C0h, FFh, which a reader must take in without producing a pixel.
      putRun(out, 0xFF, 0, style);
      encodeSpan(out, line, 0, Planes * PlaneBytes, style);
    } else {
      for (int p = 0; p < Planes; ++p) encodeSpan(out, line, p * PlaneBytes, (p + 1) * PlaneBytes, style);
    }
  }
  return out;
}

int colourBands(int x, int) { return x / (Width / 16); }

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace PcxWriter
