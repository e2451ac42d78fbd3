/*
 * Maps between the bytes, characters and screen cells of one line, and writes characters or whole
 * names. For code page 437 plain arithmetic does it, character k being byte k in column k + 1. A
 * UTF-8 line is laid out once by the constructor, and the queries then read that table. The line
 * is held as a view, so its bytes must outlive the object.
 */
#include "screen/line_cells.h"

#include <string>

namespace {

constexpr char FormFeed = 12;

// Writes one character of a line at the print position.
void writeCharacter(Console& console, std::string_view line, const LineCharacter& ch) {
  if (!ch.glyph.empty()) {
    console.writeGlyph(ch.glyph);
    return;
  }
  const char byte = line[ch.firstByte] == FormFeed ? ' ' : line[ch.firstByte];
  console.write(std::string_view(&byte, 1));
}

// A pure ASCII name answers false and takes the byte path, where one byte is one cell in either
// encoding.
bool utf8Name(const Console& console, std::string_view name) {
  bool multiByte = false;
  return console.utf8Locale() && isValidUtf8(name, multiByte) && multiByte;
}

}  // namespace

LineCells::LineCells(std::string_view line, TextEncoding encoding)
    : line_(line), utf8_(encoding == TextEncoding::Utf8) {
  if (utf8_) layOutUtf8(line, characters_);
}

int LineCells::count() const { return utf8_ ? static_cast<int>(characters_.size()) : static_cast<int>(line_.size()); }

int LineCells::cells() const {
  if (!utf8_) return static_cast<int>(line_.size());
  // The last character's last column is the width of the line, so a character standing in two
  // cells counts as two.
  return characters_.empty() ? 0 : characters_.back().lastColumn();
}

int LineCells::firstColumn(int k) const { return utf8_ ? characters_[static_cast<std::size_t>(k)].column : k + 1; }

int LineCells::lastColumn(int k) const { return utf8_ ? characters_[static_cast<std::size_t>(k)].lastColumn() : k + 1; }

int LineCells::at(int column) const {
  // Columns count from 1 and characters from 0: column 5 is character 4, and column 0 gives -1.
  if (!utf8_) return column >= 1 && column <= count() ? column - 1 : -1;
  return characterAt(characters_, column);
}

int LineCells::holding(std::size_t b) const {
  if (!utf8_) return b < line_.size() ? static_cast<int>(b) : -1;
  for (std::size_t k = 0; k < characters_.size(); ++k)
    if (b >= characters_[k].firstByte && b < characters_[k].endByte) return static_cast<int>(k);
  return -1;
}

std::string_view LineCells::bytes(int first, int last) const {
  // An empty range, such as 0 to -1 for an empty line, must leave here before its numbers are used
  // as indexes.
  if (first > last) return {};
  if (!utf8_) return line_.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
  const std::uint32_t begin = characters_[static_cast<std::size_t>(first)].firstByte;
  // endByte is one past the character, so the difference is the length with no 1 added.
  const std::uint32_t end = characters_[static_cast<std::size_t>(last)].endByte;
  return line_.substr(begin, end - begin);
}

void LineCells::write(Console& console, int row, int k) const {
  console.moveTo(row, firstColumn(k));
  if (utf8_) {
    writeCharacter(console, line_, characters_[static_cast<std::size_t>(k)]);
    return;
  }
  const char byte = line_[static_cast<std::size_t>(k)] == FormFeed ? ' ' : line_[static_cast<std::size_t>(k)];
  console.write(std::string_view(&byte, 1));
}

void LineCells::writeHere(Console& console, int k) const {
  if (utf8_) {
    writeCharacter(console, line_, characters_[static_cast<std::size_t>(k)]);
    return;
  }
  const char byte = line_[static_cast<std::size_t>(k)] == FormFeed ? ' ' : line_[static_cast<std::size_t>(k)];
  console.write(std::string_view(&byte, 1));
}

void LineCells::writeRow(Console& console, int row) const {
  console.moveTo(row, 1);
  for (int k = 0; k < count() && firstColumn(k) <= Console::Columns; ++k) {
    // UTF-8 characters follow on from the print position set above, without the move that write()
    // makes for every character.
    if (utf8_) writeCharacter(console, line_, characters_[static_cast<std::size_t>(k)]);
    else write(console, row, k);
  }
}

void writeName(Console& console, std::string_view name, int maxCells) {
  if (!utf8Name(console, name)) {
    console.write(name.substr(0, static_cast<std::size_t>(maxCells)));
    return;
  }
  std::vector<LineCharacter> characters;
  layOutUtf8(name, characters);
  for (const LineCharacter& ch : characters)
    if (ch.lastColumn() <= maxCells) writeCharacter(console, name, ch);
}

int nameCells(const Console& console, std::string_view name) {
  // This is the same test as in writeName, so the width given matches what is written.
  return utf8Name(console, name) ? utf8Cells(name) : static_cast<int>(name.size());
}
