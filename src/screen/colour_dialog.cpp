#include "screen/colour_dialog.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view InputPrompt = "Input the two numbers now: ";
constexpr int LastGridColumn = 73;  // past it the grid goes on at the next row
constexpr int ItemRowIndent = 27;

// Colour numbers are 16-bit; longer digit strings stop at the limit instead
// of overflowing.
constexpr long NumberLimit = 32767;

bool isBlank(char c) { return c == ' '; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Reads an optional sign and digits from the start of the text; `used` is
// how many characters they took (0 when there is no number).
int leadingNumber(std::string_view text, size_t& used) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t firstDigit = i;
  long value = 0;
  while (i < text.size() && isDigit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    if (value > NumberLimit + 1) value = NumberLimit + 1;
  }
  if (i == firstDigit) {
    used = 0;
    return 0;
  }
  used = i;
  value = negative ? -value : value;
  if (value > NumberLimit) value = NumberLimit;
  return static_cast<int>(value);
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A field that is one whole number with nothing else but blanks around it.
std::optional<int> wholeNumber(std::string_view field) {
  field = trimBlanks(field);
  size_t used = 0;
  int value = leadingNumber(field, used);
  if (used == 0 || used != field.size()) return std::nullopt;
  return value;
}

// The authoring program's rule: exactly two whole numbers and one comma.
std::optional<ColourPair> strictPair(std::string_view line) {
  size_t comma = line.find(',');
  if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos)
    return std::nullopt;
  auto foreground = wholeNumber(line.substr(0, comma));
  auto background = wholeNumber(line.substr(comma + 1));
  if (!foreground || !background) return std::nullopt;
  return ColourPair{*foreground, *background};
}

// A field of the reading program: after leading blanks, up to the next comma
// or blank.
std::string_view fieldAt(std::string_view line, size_t start, size_t& end) {
  while (start < line.size() && isBlank(line[start])) ++start;
  end = line.find_first_of(", ", start);
  if (end == std::string_view::npos) end = line.size();
  return line.substr(start, end - start);
}

// The reading program's rule: each field as far as it is a number, 0 when it
// is none; the second field follows the first comma after the first.
ColourPair lenientPair(std::string_view line) {
  size_t end = 0;
  size_t used = 0;
  ColourPair pair;
  pair.foreground = leadingNumber(fieldAt(line, 0, end), used);
  size_t comma = line.find(',', end);
  if (comma != std::string_view::npos)
    pair.background = leadingNumber(fieldAt(line, comma + 1, end), used);
  return pair;
}

// Whether the display can show the pair as two different colours.
bool acceptable(ColourPair pair, Variant variant) {
  if (pair.foreground == pair.background) return false;
  if (variant == Variant::Reading) return true;
  return pair.foreground >= 0 && pair.foreground <= 31 && pair.background >= 0 &&
         pair.background <= 15;
}

// " f, b ": the text of one grid pair.
std::string pairText(int foreground, int background) {
  return " " + std::to_string(foreground) + ", " + std::to_string(background) + " ";
}

void drawGrid(Console& console, Colours& colours) {
  for (int f = 0; f <= 15; ++f) {
    for (int b = 0; b <= 7; ++b) {
      if (b == f) continue;
      colours.set(f, b);
      console.write(pairText(f, b));
      if (console.currentColumn() > LastGridColumn) console.endLine();
    }
  }
}

// Everything of the dialog up to its input row.
void drawDialog(Console& console, Colours& colours, Prompts& prompts, const std::string& itemName) {
  colours.setTitleColours();
  console.clear();
  console.endLine();
  console.endLine();
  drawGrid(console, colours);
  for (int i = 0; i < 4; ++i) console.endLine();
  colours.setTitleColours();
  prompts.printCentred("Input the two numbers (separated by a comma) shown in the color");
  console.write(std::string(ItemRowIndent, ' '));
  console.write("you want for ");
  colours.setLinkColours();
  console.write(itemName);
  colours.setTitleColours();
  console.write(".");
  console.endLine();
  console.endLine();
  console.endLine();
}

std::string askLine(Console& console) {
  console.write(InputPrompt);
  return readTypedLine(console, LineEnd::EndRow);
}

// Asks until the line holds two whole numbers separated by a comma.
ColourPair askStrict(Console& console) {
  for (;;) {
    if (auto pair = strictPair(askLine(console))) return *pair;
    console.write("Redo from start");
    console.endLine();
  }
}

}  // namespace

ColourPair chooseColours(Console& console, Colours& colours, Prompts& prompts, Variant variant,
                         const std::string& itemName) {
  for (;;) {
    drawDialog(console, colours, prompts, itemName);
    ColourPair pair =
        variant == Variant::Authoring ? askStrict(console) : lenientPair(askLine(console));
    if (acceptable(pair, variant)) return pair;
    console.beep();
  }
}
