#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"
#include "console/text_grid.h"

// What the terminal shows of the text screen, cell by cell, so that a
// changed row is sent only where it changed: a whole page costs more to
// send than all the rest of an update.
class ShownCells {
 public:
  // Columns first to first + count - 1 (from 0) of a row.
  struct Run {
    int first = 0;
    int count = 0;
  };
  static constexpr int MaxRuns = Console::Columns;

  ShownCells() { forget(); }

  // Nothing is known of the terminal: every row is sent whole.
  void forget();
  // Every cell of the terminal is erased, blank in this background (0-15):
  // a blank of that background in any foreground counts as shown there.
  void assumeBlank(int background);
  // The runs of the row (1 to 25) that differ from what the terminal shows,
  // in order; the row counts as shown afterwards. A row with a character
  // from outside code page 437, now or before, is one run of the whole row.
  int changes(int row, const TextGrid::Row& cells, Run* runs);

 private:
  // A plain cell packed into one number; 0 for any other (never shown by a
  // run of its own).
  static std::uint32_t key(const TextGrid::Cell& cell);
  // The key of a cell known only to be erased.
  static std::uint32_t erasedKey(int background);

  std::array<std::array<std::uint32_t, Console::Columns>, Console::Rows> keys_{};
};
