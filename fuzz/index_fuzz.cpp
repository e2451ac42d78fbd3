// Any bytes as a link index: reading must never crash, and an index that
// reads must write back to bytes that read to the same document and write
// back identically.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "document/link_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Document first(WindowForm::AsRead);
  if (parseIndex(bytes, first).code != 0) return 0;
  const std::string written = formatIndex(first);
  Document second(WindowForm::AsRead);
  if (parseIndex(written, second).code != 0) __builtin_trap();
  if (formatIndex(second) != written) __builtin_trap();
  if (second.textName != first.textName || second.lineCount != first.lineCount ||
      second.linkCount != first.linkCount) {
    __builtin_trap();
  }
  return 0;
}
