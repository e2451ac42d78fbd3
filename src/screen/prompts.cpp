/*
 * Places short texts on the screen and waits for the keys that answer them. The variant decides
 * the start column, and padTo or a cursor move brings the print position there.
 */
#include "screen/prompts.h"

#include "screen/line_cells.h"
#include "screen/next_step.h"

namespace {
constexpr int StatusRow = 25;
constexpr int StatusAttribute = 0x0E;  // yellow on black, whatever the colours
}  // namespace

int Prompts::statusColumn(int length) const {
  // A length of 34 starts at 23, or at 24 in the reading program.
  int column = 40 - length / 2;
  if (variant_ == Variant::Reading) column += 1;
  return column < 1 ? 1 : column;
}

int Prompts::centredColumn(int length) const {
  if (variant_ == Variant::Reading) {
    int column = (80 - length) / 2 + 1;
    return column < 1 ? 1 : column;
  }
  // (80 - L) / 2 rounded to the nearest whole number, a half to the even one.
  int twice = 80 - length;
  int column = twice / 2;
  // Length 13 gives 33.5 and moves from 33 to 34; length 11 gives 34.5 and stays at 34.
  if (twice % 2 != 0 && column % 2 != 0) column += (twice > 0 ? 1 : -1);
  return column < 1 ? 1 : column;
}

void Prompts::padTo(int column) {
  int blanks = column - console_.currentColumn();
  // Past the column already, nothing is written; a negative count would become a huge string size.
  if (blanks > 0) console_.write(std::string(blanks, ' '));
}

void Prompts::showStatusMessage(const std::string& text) {
  colours_.setStatusColours();
  console_.clearRow(StatusRow, StatusAttribute);
  console_.setCursorVisible(false);
  console_.moveTo(StatusRow, 1);
  // A message may carry a name typed or listed in UTF-8.
  padTo(statusColumn(nameCells(console_, text)));
  writeName(console_, text);
  colours_.setNormalColours();
}

void Prompts::waitSpaceBar(const std::string& text) {
  showStatusMessage(text + "Press space bar to continue.");
  for (;;) {
    KeyCode key = waitKey(console_);
    if (key == Key::Space) return;
    if (key == Key::Esc) throw ProgramEnd{0};
  }
}

void Prompts::printCentred(const std::string& text) {
  padTo(centredColumn(nameCells(console_, text)));
  writeName(console_, text);
  console_.endLine();
}

bool Prompts::askYesNo(const std::string& question) {
  std::string text = question + " (Y/N)? ";
  int column = statusColumn(static_cast<int>(text.size()));
  // The reading program blanks the row up to the question, the authoring program leaves what
  // stands there.
  if (variant_ == Variant::Reading) {
    console_.moveTo(console_.currentRow(), 1);
    padTo(column);
  } else {
    console_.moveTo(console_.currentRow(), column);
  }
  console_.write(text);
  // Other keys, Esc included, are ignored.
  for (;;) {
    KeyCode key = waitKey(console_);
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') return false;
  }
}
