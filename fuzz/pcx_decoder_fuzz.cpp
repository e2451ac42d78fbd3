// Feeds arbitrary bytes to the PCX decoder as a whole picture file: it must
// never read or write outside the file or the planes, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/ega_planes.h"
#include "links/pcx_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static EgaPlanes planes;
  planes.reset();
  std::span<const std::uint8_t> file(data, size);
  // The first byte picks the rounding, so both programs' palettes are covered.
  Variant variant = size > 0 && (data[0] & 1) ? Variant::Reading : Variant::Authoring;
  PcxDecodeResult result = decodePcx(file, planes, variant);
  if (result.completeLines < 0 || result.completeLines > PcxLayout::ScanLines) __builtin_trap();
  if (result.endedEarly == (result.completeLines == PcxLayout::ScanLines)) __builtin_trap();
  return 0;
}
