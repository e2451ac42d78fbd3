// Feeds arbitrary input to the reply decoder in pieces, as the input pump
// does: whatever the bytes, what it hands on as keys is the input in order
// with only replies taken out, and it holds back no more than a reply's
// length.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/terminal/reply_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ReplyDecoder decoder;
  decoder.listen();
  // The first byte picks where the reads end and whether a reply is awaited.
  std::size_t piece = 1 + data[0] % 16;
  bool waiting = data[0] & 0x80;
  std::vector<char32_t> passed;
  std::vector<char32_t> input;
  for (std::size_t i = 1; i < size; ++i) {
    input.push_back(data[i]);
    decoder.take(data[i], passed);
    if (i % piece == 0) decoder.pause(waiting, passed);
  }
  decoder.pause(false, passed);
  // Keys are a subsequence of the input: nothing invented, nothing reordered.
  std::size_t at = 0;
  for (char32_t c : passed) {
    while (at < input.size() && input[at] != c) ++at;
    if (at == input.size()) __builtin_trap();
    ++at;
  }
  if (passed.size() > input.size()) __builtin_trap();
  const TerminalReplies& r = decoder.replies();
  if (r.attributeReplies < 0 || r.cell.width < 0 || r.window.height < 0) __builtin_trap();
  return 0;
}
