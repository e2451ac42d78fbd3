// Any text, in either form of the line window (the authoring program's 750
// lines as read, the reading program's 800 fields of 79 cells): loaded, then
// reloaded around lines anywhere in it, every line held must be the one the
// text has there, the offsets must be where the lines begin, and no page the
// window was reloaded for may ask for a reload again. With the text cut
// short between the load and the reloads, nothing may crash, the authoring
// form must keep its window when a reload fails and the reading form must
// go on with blank fields.
//
// Input: flags (bit 0 the reading form, bit 1 cut the text after the load),
// the line count (2 bytes), how many times the text body repeats (1 byte),
// the length to cut to (2 bytes), the number of reloads and their top lines
// (1 + 2 each), then the text body.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "document/error_code.h"
#include "document/line_window.h"
#include "document/posix_file_system.h"
#include "document/text_encoding.h"
#include "document/utf8_line.h"

namespace {

constexpr int PageRows = 24;
constexpr int MaxRepeat = 16;
constexpr int MaxReloads = 12;

// Reads the input's fields from its front.
struct Input {
  std::string_view bytes;
  unsigned take8() {
    if (bytes.empty()) return 0;
    const auto b = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    return b;
  }
  unsigned take16() { return take8() << 8 | take8(); }
};

// One line of the text as the line rules give it, and where it begins.
struct ModelLine {
  std::string text;
  std::int64_t offset;
};

// The lines of a text, split here by the rules independently of the reader:
// a line ends at LF, a CR at its very end is no part of it (also on a last
// line without its LF), and a final end-of-file byte (26) is no line.
std::vector<ModelLine> splitLines(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == 26) bytes.remove_suffix(1);
  std::vector<ModelLine> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = bytes.size();
    std::string text(bytes.substr(start, end - start));
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({std::move(text), static_cast<std::int64_t>(start)});
    start = ended ? end + 1 : end;
  }
  return lines;
}

// What the window holds for a line of the text in its form.
std::string expectedLine(const std::vector<ModelLine>& lines, int line, WindowForm form, TextEncoding encoding) {
  const bool fields = form == WindowForm::Fields;
  if (line > static_cast<int>(lines.size())) return fields ? std::string(LineWindow::FieldWidth, ' ') : std::string();
  std::string text = lines[static_cast<std::size_t>(line - 1)].text;
  if (!fields) {
    if (text.size() > LineWindow::MaxLineLength) text.resize(LineWindow::MaxLineLength);
    return text;
  }
  if (text.size() > LineWindow::MaxFieldBytes) text.resize(LineWindow::MaxFieldBytes);
  if (encoding == TextEncoding::Utf8)
    fitUtf8Field(text, LineWindow::FieldWidth);
  else
    text.resize(LineWindow::FieldWidth, ' ');
  return text;
}

void check(bool holds) {
  if (!holds) __builtin_trap();
}

// The window covers whole lines of the text, no more than it holds.
void checkBounds(const LineWindow& window, int lineCount) {
  check(window.firstLine() >= 1);
  check(window.lastLine() >= window.firstLine());
  check(window.lastLine() <= lineCount);
  check(window.lastLine() - window.firstLine() + 1 <= window.capacity());
}

// The expected lines, each made once however many windows hold it.
struct Expected {
  const std::vector<ModelLine>& lines;
  WindowForm form;
  std::vector<std::string> made;
  std::vector<bool> known;
  const std::string& line(int line, TextEncoding encoding) {
    const auto at = static_cast<std::size_t>(line);
    if (at >= made.size()) {
      made.resize(at + 1);
      known.resize(at + 1, false);
    }
    if (!known[at]) {
      made[at] = expectedLine(lines, line, form, encoding);
      known[at] = true;
    }
    return made[at];
  }
};

void checkContents(const LineWindow& window, Expected& expected, WindowForm form) {
  for (int line = window.firstLine(); line <= window.lastLine(); ++line)
    check(window.windowLine(line) == expected.line(line, window.encoding()));
  // Lines outside the window read as nothing, never out of bounds.
  const std::string outside = form == WindowForm::Fields ? std::string(LineWindow::FieldWidth, ' ') : std::string();
  check(window.windowLine(window.firstLine() - 1) == outside);
  check(window.windowLine(window.lastLine() + 1) == outside);
}

// A private directory for the text, made once.
const std::string& directory() {
  static const std::string path = [] {
    char pattern[] = "/tmp/qv-line-window-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return path;
}

void writeText(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{std::string_view(reinterpret_cast<const char*>(data), size)};
  const unsigned flags = in.take8();
  const WindowForm form = (flags & 1) ? WindowForm::Fields : WindowForm::AsRead;
  const bool cutAfterLoad = (flags & 2) != 0;
  const int lineCount = static_cast<int>(in.take16() % 32767) + 1;
  const int repeat = static_cast<int>(in.take8() % MaxRepeat) + 1;
  const unsigned cutTo = in.take16();
  const int reloads = static_cast<int>(in.take8() % (MaxReloads + 1));
  std::vector<int> topLines;
  for (int i = 0; i < reloads; ++i) topLines.push_back(static_cast<int>(in.take16() % (lineCount + 40)));
  std::string text;
  for (int i = 0; i < repeat; ++i) text.append(in.bytes);

  const std::string path = directory() + "/TEXT.TXT";
  writeText(path, text);
  PosixFileSystem files(directory());
  const std::vector<ModelLine> lines = splitLines(text);
  LineWindow window(form);
  Expected expected{lines, form, {}, {}};

  const int loaded = window.fillAtLoad(files, "TEXT.TXT", lineCount);
  const bool short_ = lineCount > static_cast<int>(lines.size());
  // The load reads only the lines whose offsets it records: a text of more
  // lines than that but fewer than lineCount loads, and fails only later.
  const bool shortAtLoad = static_cast<int>(lines.size()) < std::min(lineCount, LineWindow::MaxOffsets);
  if (form == WindowForm::AsRead && shortAtLoad) {
    check(loaded == ErrorCode::InputPastEnd);
    check(window.firstLine() == 0);
    return 0;
  }
  check(loaded == ErrorCode::None);
  check(window.firstLine() == 1);
  check(window.lastLine() == std::min(lineCount, window.capacity()));
  checkContents(window, expected, form);
  const int offsets = std::min(lineCount, LineWindow::MaxOffsets);
  check(window.offsetCount() == offsets);
  for (int line = 1; line <= std::min<int>(offsets, static_cast<int>(lines.size())); ++line)
    check(window.offset(line) == lines[static_cast<std::size_t>(line - 1)].offset);

  if (cutAfterLoad) {
    const std::size_t cut = text.empty() ? 0 : cutTo % (text.size() + 1);
    if (truncate(path.c_str(), static_cast<off_t>(cut)) != 0) return 0;
  }
  for (int topLine : topLines) {
    const int before = window.firstLine();
    const std::string firstHeld(window.windowLine(before));
    const int code = window.reloadWindow(files, "TEXT.TXT", topLine, lineCount);
    if (code != ErrorCode::None) {
      // Only a text cut short or shorter than lineCount may fail, only in
      // the authoring form, and the window then stays as it was.
      check((cutAfterLoad || short_) && form == WindowForm::AsRead);
      check(window.firstLine() == before && window.windowLine(before) == firstHeld);
      continue;
    }
    checkBounds(window, lineCount);
    if (topLine < lineCount) check(!window.needsReload(topLine, PageRows, lineCount));
    if (!cutAfterLoad) {
      checkContents(window, expected, form);
    } else if (form == WindowForm::Fields) {
      for (int line = window.firstLine(); line <= window.lastLine(); ++line)
        check(window.windowLine(line).size() == LineWindow::FieldWidth ||
              utf8Cells(window.windowLine(line)) == LineWindow::FieldWidth);
    }
  }
  return 0;
}
