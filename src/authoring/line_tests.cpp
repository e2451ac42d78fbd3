/*
 * Tests source lines while a text is loaded and words the report on a faulty one. The loading step
 * stops at the first fault, hands that line and its encoding to showLineFault, then ends the
 * program itself.
 */
#include "authoring/line_tests.h"

#include "document/utf8_line.h"
#include "screen/line_cells.h"
#include "screen/name_in_message.h"

namespace {
constexpr int ReportRow = 10;
constexpr char Tab = 9;
}  // namespace

// In code page 437 a line of 80 bytes is too long; in UTF-8 it passes if its characters fill 79
// cells or fewer.
LineFault lineFault(std::string_view line, TextEncoding encoding) {
  if (line.find(Tab) != std::string_view::npos) return LineFault::HasTab;
  // A UTF-8 line has at least a byte a cell, so only a longer one is laid out.
  if (line.size() > MaxLineCharacters &&
      (encoding == TextEncoding::Cp437 || utf8Cells(line) > MaxLineCharacters))
    return LineFault::TooLong;
  return LineFault::None;
}

void showLineFault(Session& s, LineFault fault, const std::string& textName, const std::string& line,
                   TextEncoding encoding) {
  s.console.clear();
  s.console.moveTo(ReportRow, 1);
  // Callers pass a real fault: None would be reported as a line too long.
  if (fault == LineFault::HasTab) {
    s.prompts.printCentred("The line");
    if (encoding == TextEncoding::Utf8) {
      const LineCells cells(line, encoding);
      for (int k = 0; k < cells.count(); ++k) cells.writeHere(s.console, k);
    } else {
      s.console.write(line);
    }
    s.console.endLine();
    s.prompts.printCentred("contains tab characters.");
  } else {
    s.prompts.printCentred(messageWithName("The file ", textName, " contains lines that are too long."));
  }
  s.console.endLine();
  s.prompts.printCentred("This file will not work with Quillvane.");
  s.prompts.printCentred("Program ending to allow you to modify the file.");
}
