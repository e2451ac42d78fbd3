/*
 * Flattens the screen in memory to text: rowText turns one row into bytes, and rowsWithText keeps
 * the rows where something is left, so an all-blank screen gives an empty string.
 */
#include "console/terminal/screen_text.h"

#include "console/char_cells.h"
#include "console/console.h"

namespace {

// One row as the terminal shows characters outside curses, without its
// trailing blanks.
std::string rowText(const TextGrid::Row& row, const Cp437Glyphs& glyphs, bool utf8) {
  std::string text;
  for (const TextGrid::Cell& c : row) {
    // A UTF-8 glyph in the left half already covers this column, so anything written here would
    // shift the rest of the row; the plain path writes one byte for every cell.
    if (c.rightHalf && utf8) continue;
    if (!c.glyph.empty()) {
      if (!utf8) text.push_back(unicode::plainStandIn(c.glyph.codePoints[0]));
      else
        for (int k = 0; k < c.glyph.count; ++k) appendUtf8(text, c.glyph.codePoints[k]);
      continue;
    }
    if (c.rightHalf) {
      text.push_back('?');
      continue;
    }
    if (utf8) appendUtf8(text, glyphs.unicode(c.character));
    else text.push_back(glyphs.fallback(c.character).plain);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string rowsWithText(const TextGrid& grid, const Cp437Glyphs& glyphs, bool utf8) {
  std::string out;
  for (int r = 1; r <= Console::Rows; ++r) {
    const std::string text = rowText(grid.row(r), glyphs, utf8);
    if (!text.empty()) out += text + "\n";
  }
  return out;
}
