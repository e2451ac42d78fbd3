#include "links/pcx_decoder.h"

#include <algorithm>
#include <cstddef>

namespace {

// Reads the picture data a byte at a time and knows when it has run out.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
  bool next(std::uint8_t& byte) {
    if (position_ >= data_.size()) return false;
    byte = data_[position_++];
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t position_ = 0;
};

// The write position inside one scan line: plane p, byte x of that plane.
class ScanLineWriter {
 public:
  ScanLineWriter(EgaPlanes& planes, int line) : planes_(planes), lineOffset_(line * PcxLayout::PlaneBytes) {}

  bool full() const { return plane_ >= PcxLayout::Planes; }

  // Stores one byte in the current plane and moves on, into the next plane
  // at the end of a plane line.
  void write(std::uint8_t value) {
    planes_.setMapMask(static_cast<std::uint8_t>(1 << plane_));
    planes_.store(lineOffset_ + x_, value);
    if (++x_ == PcxLayout::PlaneBytes) {
      x_ = 0;
      ++plane_;
    }
  }

 private:
  EgaPlanes& planes_;
  int lineOffset_;
  int x_ = 0;
  int plane_ = 0;
};

constexpr std::uint8_t RunMarker = 0xC0;
constexpr std::uint8_t RunCountBits = 0x3F;

// Decodes one scan line; false when the data ran out before it was full.
bool decodeScanLine(ByteReader& reader, ScanLineWriter& writer, int& cutRuns) {
  while (!writer.full()) {
    std::uint8_t code;
    if (!reader.next(code)) return false;
    if ((code & RunMarker) != RunMarker) {
      writer.write(code);
      continue;
    }
    std::uint8_t value;
    if (!reader.next(value)) return false;
    int count = code & RunCountBits;
    for (int i = 0; i < count; ++i) {
      if (writer.full()) {
        ++cutRuns;
        break;
      }
      writer.write(value);
    }
  }
  return true;
}

}  // namespace

PaletteTable pcxPalette(std::span<const std::uint8_t> file, Variant variant) {
  std::size_t start = std::min<std::size_t>(PcxLayout::ColourMapOffset, file.size());
  std::size_t length = std::min<std::size_t>(PaletteTable::ColourMapSize, file.size() - start);
  return PaletteTable::fromColourMap(file.subspan(start, length), variant);
}

PcxDecodeResult decodePcxPicture(std::span<const std::uint8_t> file, EgaPlanes& planes) {
  PcxDecodeResult result;
  std::size_t start = std::min<std::size_t>(PcxLayout::DataOffset, file.size());
  ByteReader reader(file.subspan(start));
  for (int line = 0; line < PcxLayout::ScanLines; ++line) {
    ScanLineWriter writer(planes, line);
    if (!decodeScanLine(reader, writer, result.cutRuns)) {
      result.endedEarly = true;
      break;
    }
    ++result.completeLines;
  }
  planes.setMapMask(0x0F);
  return result;
}

PcxDecodeResult decodePcx(std::span<const std::uint8_t> file, EgaPlanes& planes, Variant variant) {
  planes.setPalette(pcxPalette(file, variant).registers());
  return decodePcxPicture(file, planes);
}
