#include "document/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace {

// The length of the valid sequence at line[i], or 0 when it is not one.
std::size_t sequenceLength(std::string_view line, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(line[k]); };
  const std::uint8_t lead = at(i);
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > line.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

bool isValidUtf8(std::string_view line, bool& multiByte) {
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  for (std::size_t i = 0; i < line.size();) {
    // Eight ASCII bytes at a time: most of a text is ASCII.
    std::uint64_t eight;
    if (line.size() - i >= sizeof eight) {
      std::memcpy(&eight, line.data() + i, sizeof eight);
      if ((eight & HighBits) == 0) {
        i += sizeof eight;
        continue;
      }
    } else if (line.size() >= sizeof eight && static_cast<std::uint8_t>(line[i]) < 0x80) {
      // A short ASCII tail: the line's last eight bytes tell at once.
      std::memcpy(&eight, line.data() + line.size() - sizeof eight, sizeof eight);
      if ((eight & HighBits) == 0) return true;
    }
    if (static_cast<std::uint8_t>(line[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = sequenceLength(line, i);
    if (length == 0) return false;
    multiByte = true;
    i += length;
  }
  return true;
}

void EncodingDecision::addLine(std::string_view line) {
  if (first_) byteOrderMark_ = line.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark;
  first_ = false;
  if (valid_) valid_ = isValidUtf8(line, multiByte_);
}

TextEncoding EncodingDecision::decided() const {
  return byteOrderMark_ || (valid_ && multiByte_) ? TextEncoding::Utf8 : TextEncoding::Cp437;
}
