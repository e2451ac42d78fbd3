#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Makes 640 by 350, 16-colour PCX pictures (4 planes of 1 bit, 80 bytes per
// plane line) for tests and for the sample documents.
namespace PcxWriter {

constexpr int Width = 640;
constexpr int Height = 350;

// The colour index 0-15 of the pixel at x, y.
using PixelFunction = std::function<int(int x, int y)>;

// Red, green and blue bytes of the 16 colour-map entries.
using ColourMap = std::array<std::array<std::uint8_t, 3>, 16>;

// How the picture data is run-length encoded.
enum class RunStyle {
  // Runs break at the end of every plane line, single bytes below C0h are
  // written bare: what ordinary encoders write.
  Plain,
  // Legal but unusual: runs go on from one plane into the next of the same
  // scan line, every single byte is a run of one, and a run of count 0
  // opens each scan line.
  Odd,
};

// The standard 16 EGA colours (levels 0, 85, 170, 255; brown with the green
// at 85).
ColourMap standardColours();

// The whole file: a 128-byte header with the colour map, then the picture
// data.
std::vector<std::uint8_t> encode(const PixelFunction& pixel, const ColourMap& colours = standardColours(),
                                 RunStyle style = RunStyle::Plain);

// The 16 colours as vertical bands of 40 pixels, colour 0 on the left.
int colourBands(int x, int y);

// Writes bytes to a file; false when the file cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace PcxWriter
