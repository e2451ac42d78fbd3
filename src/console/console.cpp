#include "console/console.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "console/char_cells.h"
#include "console/cp437_unicode.h"

KeyCode waitKey(Console& console) {
  for (;;) {
    KeyCode key = console.readKey();
    if (key != Key::None) return key;
    console.idle();
  }
}

bool pastedKeyFitsLine(KeyCode key) { return Key::isUnicode(key) || (key >= 32 && key <= 255 && key != 127); }

namespace {

// Waits for the next key of a typed line, pasted characters included.
KeyCode waitLineKey(Console& console) {
  for (;;) {
    KeyCode key = console.readLineKey();
    if (key != Key::None) return key;
    console.idle();
  }
}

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

namespace {

// What a typed key adds to the line in the form asked for, and its echo:
// false when it adds nothing.
bool typedCharacter(KeyCode key, TypedForm form, std::string& bytes, Glyph& echo, bool* lost) {
  echo = Glyph{};
  bytes.clear();
  if (!Key::isUnicode(key)) {
    if (key < 32 || key > 255) return false;  // extended keys and controls
    const auto byte = static_cast<std::uint8_t>(key);
    if (form == TypedForm::Utf8 && byte >= 128) {
      const char32_t c = Cp437Unicode::table().unicode(byte);
      unicode::appendUtf8(bytes, c);
      echo.add(c);
      return true;
    }
    bytes.push_back(static_cast<char>(byte));
    return true;
  }
  const char32_t c = Key::codePointOf(key);
  const unicode::CharClass kind = unicode::charClass(c);
  if (kind == unicode::CharClass::Unshowable || kind == unicode::CharClass::Joining) return false;
  if (form == TypedForm::Utf8) {
    unicode::appendUtf8(bytes, c);
    echo.add(c);
    echo.width = kind == unicode::CharClass::Wide ? 2 : 1;
    return true;
  }
  const int byte = Cp437Unicode::table().byteFor(c);
  if (byte < 0) {
    if (lost != nullptr) *lost = true;
    return false;
  }
  bytes.push_back(static_cast<char>(byte));
  return true;
}

// How many bytes the last character of a line in the form takes.
std::size_t lastCharacterLength(const std::string& line, TypedForm form) {
  if (form == TypedForm::Cp437) return 1;
  std::size_t n = 1;
  while (n < line.size() && (static_cast<unsigned char>(line[line.size() - n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

TypedForm nameForm(const Console& console) { return console.utf8Locale() ? TypedForm::Utf8 : TypedForm::Cp437; }

namespace {

// The typed line, or nothing when Esc leaves a prompt that allows it.
std::optional<std::string> readLineOrLeave(Console& console, LineEnd lineEnd, TypedForm form, bool* lost,
                                           bool escLeaves) {
  std::string line;
  std::vector<int> widths;    // the cells of each character typed
  bool inLastColumn = false;  // the last echo filled column 80
  std::string bytes;
  Glyph echo;
  for (;;) {
    KeyCode key = waitLineKey(console);
    if (key == Key::Enter) break;
    if (key == Key::Esc && escLeaves) return std::nullopt;
    if (key == Key::Backspace || key == 127) {
      if (!line.empty()) {
        line.erase(line.size() - lastCharacterLength(line, form));
        for (int k = widths.back(); k > 0; --k) {
          eraseEcho(console, inLastColumn);
          inLastColumn = false;
        }
        widths.pop_back();
      }
      continue;
    }
    if (!typedCharacter(key, form, bytes, echo, lost)) continue;
    const int width = echo.empty() ? 1 : echo.width;
    // On a row that must not scroll, stop once its last column is filled or
    // where the character no longer fits.
    if (lineEnd == LineEnd::StayOnRow &&
        (inLastColumn || console.currentColumn() + width - 1 > Console::Columns)) {
      continue;
    }
    line += bytes;
    widths.push_back(width);
    bool fillsRow = !inLastColumn && console.currentColumn() + width - 1 == Console::Columns;
    if (echo.empty()) console.write(bytes);
    else console.writeGlyph(echo);
    inLastColumn = fillsRow;
  }
  if (lineEnd == LineEnd::EndRow) console.endLine();
  return line;
}

}  // namespace

std::string readTypedLine(Console& console, LineEnd lineEnd, TypedForm form, bool* lost) {
  return *readLineOrLeave(console, lineEnd, form, lost, false);
}

std::optional<std::string> readTypedAnswer(Console& console, LineEnd lineEnd, TypedForm form, bool* lost) {
  return readLineOrLeave(console, lineEnd, form, lost, true);
}
