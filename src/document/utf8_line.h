#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/glyph.h"

// A UTF-8 line as the screen lays it out: one entry per character that
// takes cells, its combining marks joined to it. Invalid bytes, controls
// outside ASCII and unassigned code points show as the replacement
// character; the byte order mark takes no cell.
struct LineCharacter {
  std::uint32_t firstByte = 0;  // its bytes in the line, marks included
  std::uint32_t endByte = 0;
  int column = 1;               // its first cell, from 1
  // Empty for an ASCII byte (the cell shows that byte as code page 437
  // does); otherwise the character, with its width of 1 or 2 cells.
  Glyph glyph;

  int width() const { return glyph.empty() ? 1 : glyph.width; }
  int lastColumn() const { return column + width() - 1; }
};

// Lays a line out, replacing what `characters` held.
void layOutUtf8(std::string_view line, std::vector<LineCharacter>& characters);

// The cells a line takes.
int utf8Cells(std::string_view line);

// The character that covers a cell, or -1 when the line ends before it.
int characterAt(const std::vector<LineCharacter>& characters, int column);

// Cuts a line to the characters that fit in `cells` (a wide one that would
// stand half outside is left out) and fills it up with blanks to exactly
// that many cells.
void fitUtf8Field(std::string& line, int cells);
