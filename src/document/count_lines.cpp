/*
 * Steps through a text line by line, keeping no characters, and leaves the count at 0 when opening
 * or reading fails.
 */
#include "document/count_lines.h"

#include <memory>

#include "document/error_code.h"
#include "document/file_system.h"

int countLines(FileSystem& files, const std::string& textName, int& lineCount) {
  lineCount = 0;
  std::unique_ptr<LineReader> reader;
  if (const int code = files.openLines(textName, reader); code != ErrorCode::None) return code;
  std::string passed;
  // A text of 32768 lines or more leaves with 32768.
  while (lineCount <= MaxTextLines) {
    const int code = reader->readLine(passed, 0);
    if (code == ErrorCode::InputPastEnd) break;
    if (code != ErrorCode::None) {
      lineCount = 0;
      return code;
    }
    ++lineCount;
  }
  return ErrorCode::None;
}
