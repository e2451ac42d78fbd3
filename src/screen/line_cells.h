#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "document/text_encoding.h"
#include "document/utf8_line.h"

// A stored line as characters standing in screen cells, for either
// encoding: a code page 437 line is one byte a cell and needs no layout; a
// UTF-8 line is laid out once. Characters are numbered from 0.
class LineCells {
 public:
  LineCells(std::string_view line, TextEncoding encoding);

  // How many characters the line has, and the cells they take.
  int count() const;
  int cells() const;
  // The first and last cell of character k.
  int firstColumn(int k) const;
  int lastColumn(int k) const;
  // The character that covers a cell, or -1 past the end of the line.
  int at(int column) const;
  // The character whose bytes hold byte b of the line, or -1 when none does
  // (past the end, or a byte order mark).
  int holding(std::size_t b) const;
  // The bytes of characters first to last, inclusive.
  std::string_view bytes(int first, int last) const;
  // Writes character k at its own cell of a row in the current colours; a
  // form feed shows as a blank.
  void write(Console& console, int row, int k) const;
  // Writes character k at the print position.
  void writeHere(Console& console, int k) const;
  // Writes the characters that begin within the row's 80 columns from
  // column 1 of the row on; form feeds show as blanks.
  void writeRow(Console& console, int row) const;

 private:
  std::string_view line_;
  bool utf8_;
  std::vector<LineCharacter> characters_;
};

// Writes a name at the print position: as UTF-8 characters when the console
// is a UTF-8 one and the name is UTF-8 with characters outside ASCII, else
// as code page 437 bytes; at most maxCells cells of it, whole characters
// (all of it by default, run on into the next row as write() does).
void writeName(Console& console, std::string_view name, int maxCells = std::numeric_limits<int>::max());

// The cells a name takes as writeName writes it.
int nameCells(const Console& console, std::string_view name);
