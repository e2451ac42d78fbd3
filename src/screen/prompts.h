#pragma once

#include <string>

#include "console/console.h"
#include "screen/colours.h"
#include "screen/variant.h"

// Status-row messages, the space-bar wait, centred lines and yes/no
// questions, in either program's form (start columns and key rules).
class Prompts {
 public:
  Prompts(Console& console, Colours& colours, Variant variant)
      : console_(console), colours_(colours), variant_(variant) {}

  // Clears row 25 and writes the text centred there in the status colours,
  // cursor hidden; leaves the normal colours set. Never scrolls.
  void showStatusMessage(const std::string& text);
  // The text and "Press space bar to continue." on row 25; waits for the
  // space bar. Esc asks for the end of the program (throws ProgramEnd).
  void waitSpaceBar(const std::string& text);
  // Writes the text centred on the current row in the current colours and
  // moves to column 1 of the next row.
  void printCentred(const std::string& text);
  // The question and " (Y/N)? " on the current row; waits for Y, y, N or n.
  bool askYesNo(const std::string& question);

  // Start columns for a text of this length.
  int statusColumn(int length) const;
  int centredColumn(int length) const;

 private:
  // Writes blanks from the print position up to the start column.
  void padTo(int column);

  Console& console_;
  Colours& colours_;
  Variant variant_;
};
