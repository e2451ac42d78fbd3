#pragma once

#include <cstdint>
#include <span>

#include "console/ega_planes.h"
#include "links/palette_table.h"
#include "screen/variant.h"

// Where a PCX file keeps what the picture display reads; no other header
// field is looked at.
namespace PcxLayout {
constexpr int ColourMapOffset = 16;
constexpr int DataOffset = 128;
constexpr int ScanLines = EgaPlanes::Height;
constexpr int Planes = 4;
constexpr int PlaneBytes = EgaPlanes::BytesPerLine;
// The most of a file that is read: the header and picture data encoded at
// its worst, two bytes for every byte of the 350 x 4 x 80 it decodes to.
// Whatever lies beyond can never be drawn.
constexpr int MaxFileBytes = DataOffset + 2 * ScanLines * Planes * PlaneBytes;
}  // namespace PcxLayout

// What decoding a file came to, for callers and tests that want to know.
struct PcxDecodeResult {
  // Scan lines written in full (350 for a well-formed picture).
  int completeLines = 0;
  // True when the data ran out before the last scan line was complete.
  bool endedEarly = false;
  // Runs cut because they went past the end of their scan line.
  int cutRuns = 0;
};

// The palette a PCX file's colour map asks for. A file too short to hold the
// whole map gives 0 for the missing bytes.
PaletteTable pcxPalette(std::span<const std::uint8_t> file, Variant variant);

// Decodes the run-length picture data of a PCX file (from offset 128) into
// the planes as 350 scan lines of 4 planes of 80 bytes, byte by byte through
// the Map Mask, and enables all four planes again at the end. The header is
// not checked: other layouts come out as garbage. Data that ends early
// stops the decoding there; a run that goes past the end of its scan line is
// cut at that end. Neither ever reads or writes outside its buffers.
PcxDecodeResult decodePcxPicture(std::span<const std::uint8_t> file, EgaPlanes& planes);

// Both steps in the display's order: the palette registers are loaded from
// the colour map first, then the picture data is drawn.
PcxDecodeResult decodePcx(std::span<const std::uint8_t> file, EgaPlanes& planes, Variant variant);
