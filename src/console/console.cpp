#include "console/console.h"

KeyCode waitKey(Console& console) {
  for (;;) {
    KeyCode key = console.readKey();
    if (key != Key::None) return key;
    console.idle();
  }
}

namespace {

// Erases the last echoed character, on its row or the one above when the
// echo wrapped. A character in column 80 leaves the print position on it
// (the wrap waits for the next character), so it is erased where it stands.
void eraseEcho(Console& console, bool inLastColumn) {
  int row = console.currentRow();
  int column = inLastColumn ? Console::Columns : console.currentColumn() - 1;
  if (column < 1) {
    if (row <= 1) return;
    row -= 1;
    column = Console::Columns;
  }
  console.moveTo(row, column);
  console.write(" ");
  console.moveTo(row, column);
}

}  // namespace

std::string readTypedLine(Console& console, LineEnd lineEnd) {
  std::string line;
  bool inLastColumn = false;  // the last echo filled column 80
  for (;;) {
    KeyCode key = waitKey(console);
    if (key == Key::Enter) break;
    if (key == Key::Backspace || key == 127) {
      if (!line.empty()) {
        line.pop_back();
        eraseEcho(console, inLastColumn);
        inLastColumn = false;
      }
      continue;
    }
    if (key < 32 || key > 255) continue;  // extended keys and controls
    // On a row that must not scroll, stop at its last column.
    if (lineEnd == LineEnd::StayOnRow && console.currentColumn() >= Console::Columns) continue;
    char c = static_cast<char>(key);
    line.push_back(c);
    bool fillsRow = !inLastColumn && console.currentColumn() == Console::Columns;
    console.write(std::string_view(&c, 1));
    inLastColumn = fillsRow;
  }
  if (lineEnd == LineEnd::EndRow) console.endLine();
  return line;
}
