// Any bytes as a line of a UTF-8 text: the layout must never crash, must
// cover the line's bytes in order with cells that follow one another, must
// fit any line into a field of exactly 79 cells, and the screen must take the
// row without leaving half a wide character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless/headless_console.h"
#include "document/text_encoding.h"
#include "document/utf8_line.h"
#include "screen/line_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  std::vector<LineCharacter> characters;
  layOutUtf8(line, characters);
  std::uint32_t byte = 0;
  int column = 1;
  for (const LineCharacter& ch : characters) {
    if (ch.firstByte < byte || ch.endByte <= ch.firstByte || ch.endByte > size) __builtin_trap();
    if (ch.column != column || ch.width() < 1 || ch.width() > 2) __builtin_trap();
    byte = ch.endByte;
    column = ch.lastColumn() + 1;
  }
  bool multiByte = false;
  (void)isValidUtf8(line, multiByte);

  std::string field(line);
  fitUtf8Field(field, 79);
  if (utf8Cells(field) != 79) __builtin_trap();

  HeadlessConsole console;
  LineCells(line, TextEncoding::Utf8).writeRow(console, 1);
  for (int c = 1; c <= Console::Columns; ++c) {
    const bool half = console.cell(1, c).rightHalf;
    if (half && (c == 1 || console.cell(1, c - 1).glyph.width != 2)) __builtin_trap();
    if (!half && c > 1 && console.cell(1, c - 1).glyph.width == 2) __builtin_trap();
  }
  return 0;
}
