/*
 * Remembers one packed number per screen cell and compares new rows with it to find the columns to
 * send. A key is 0 when unknown or not plain, has bit 31 for a plain cell and bit 30 for an erased
 * one, so the kinds never match each other. changes() stores the new keys as it answers, so the
 * caller must send the runs it gets.
 */
#include "console/terminal/shown_cells.h"

void ShownCells::forget() {
  for (auto& row : keys_) row.fill(0);
}

void ShownCells::assumeBlank(int background) {
  for (auto& row : keys_) row.fill(erasedKey(background));
}

std::uint32_t ShownCells::erasedKey(int background) {
  return 1u << 30 | static_cast<std::uint32_t>(background) << 16 | ' ';
}

std::uint32_t ShownCells::key(const TextGrid::Cell& cell) {
  if (!cell.glyph.empty() || cell.rightHalf) return 0;
  // An 'A' in 7 on 1 without blink gives 0x80010741.
  return 1u << 31 | std::uint32_t{cell.blink} << 24 | std::uint32_t{cell.background} << 16 |
         std::uint32_t{cell.foreground} << 8 | cell.character;
}

int ShownCells::changes(int row, const TextGrid::Row& cells, Run* runs) {
  std::array<std::uint32_t, Console::Columns>& shown = keys_[row - 1];
  std::array<std::uint32_t, Console::Columns> now;
  bool plain = true;
  for (int c = 0; c < Console::Columns; ++c) {
    now[c] = key(cells[c]);
    plain = plain && now[c] != 0 && shown[c] != 0;
    // An erased cell is any blank of its background, whatever its foreground.
    if (cells[c].character == ' ' && now[c] != 0 && shown[c] == erasedKey(cells[c].background)) shown[c] = now[c];
  }
  if (!plain) {
    // Keys of 0 are stored too, so the row goes out whole once more after such a character has
    // gone.
    shown = now;
    runs[0] = {0, Console::Columns};
    return 1;
  }
  int n = 0;
  for (int c = 0; c < Console::Columns;) {
    if (now[c] == shown[c]) {
      ++c;
      continue;
    }
    int first = c;
    // A short stretch of equal cells goes along with its neighbours: one
    // run is cheaper than two.
    int lastChange = c;
    // Changes at columns 10 and 14 join into the run {10, 5}; with 10 and 15 the loop stops at 15,
    // and that cell starts a run of its own.
    for (; c < Console::Columns && c - lastChange <= 4; ++c)
      if (now[c] != shown[c]) lastChange = c;
    runs[n++] = {first, lastChange + 1 - first};
    c = lastChange + 1;
  }
  shown = now;
  return n;
}
