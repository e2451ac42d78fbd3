#include "document/line_window.h"

#include <algorithm>
#include <memory>

#include "document/error_code.h"
#include "document/file_system.h"
#include "document/utf8_line.h"

namespace {

constexpr int AuthoringCapacity = 750;
constexpr int ReadingCapacity = 800;

const std::string& emptyLine() {
  static const std::string empty;
  return empty;
}

const std::string& blankField() {
  static const std::string blank(LineWindow::FieldWidth, ' ');
  return blank;
}

// Offsets are 32-bit; a text whose lines begin further in cannot be held.
int checkedOffset(std::int64_t position, std::int32_t& offset) {
  if (position < 0 || position > INT32_MAX) return ErrorCode::Overflow;
  offset = static_cast<std::int32_t>(position);
  return ErrorCode::None;
}

// Records the starts of `count` lines from line `line` that lie beyond the
// offsets known, up to the last line a text can have and while they fit in
// an offset.
void noteStarts(LineOffsets& offsets, int line, const std::vector<std::int64_t>& starts, int count) {
  const int known = static_cast<int>(offsets.size());
  const int from = std::max(known + 1 - line, 0);
  const int to = std::min(count, LineWindow::MaxLines - line + 1);
  if (from >= to || line + from != known + 1) return;
  std::int32_t offset;
  if (checkedOffset(starts[static_cast<std::size_t>(to - 1)], offset) == ErrorCode::None) {
    offsets.pushMany(starts.data() + from, static_cast<std::size_t>(to - from));
    return;
  }
  // Starts only grow: those that fit come first.
  for (int k = from; k < to && checkedOffset(starts[static_cast<std::size_t>(k)], offset) == ErrorCode::None; ++k)
    offsets.push(offset);
}

// Passes over `count` lines in runs, so that passing costs little per
// line. `take` gets each run of starts, with the reader's code for it (the
// start of a line that could not be passed ends the last run), and gives 0
// or a code that ends the pass. Gives the first code.
template <typename Take>
int passInRuns(LineReader& reader, int count, Take take) {
  constexpr int Batch = 512;
  std::vector<std::int64_t> starts;
  starts.reserve(Batch);
  while (count > 0) {
    starts.clear();
    const int passing = reader.skipLines(std::min(count, Batch), starts);
    if (const int code = take(starts, passing); code != ErrorCode::None) return code;
    if (passing != ErrorCode::None) return passing;
    count -= static_cast<int>(starts.size());
  }
  return ErrorCode::None;
}

}  // namespace

LineWindow::LineWindow(WindowForm form)
    : form_(form),
      capacity_(form == WindowForm::AsRead ? AuthoringCapacity : ReadingCapacity) {}

std::string_view LineWindow::windowLine(int line) const {
  if (firstLine_ == 0 || line < firstLine_ || line > lastLine_) {
    return form_ == WindowForm::Fields ? blankField() : emptyLine();
  }
  return slots_.slot(static_cast<std::size_t>(line - firstLine_));
}

bool LineWindow::needsReload(int topLine, int lastDrawRow, int lineCount) const {
  if (capacity_ >= lineCount || firstLine_ == 0) return false;
  return topLine + 1 < firstLine_ || (topLine + lastDrawRow > lastLine_ && lastLine_ != lineCount);
}

void LineWindow::clear() {
  firstLine_ = 0;
  encoding_ = TextEncoding::Cp437;
  lastLine_ = 0;
  offsets_.clear();
  offsetCount_ = 0;
  loadedFrom_.reset();
}

bool LineWindow::blankAfterEnd(int code) const {
  return form_ == WindowForm::Fields && code == ErrorCode::InputPastEnd;
}

std::size_t LineWindow::slotBytes() const {
  if (form_ == WindowForm::AsRead) return MaxLineLength;
  return encoding_ == TextEncoding::Utf8 ? MaxFieldBytes : FieldWidth;
}

void LineWindow::shapeField(std::string& slot) const {
  if (encoding_ == TextEncoding::Utf8) fitUtf8Field(slot, FieldWidth);
  else slot.resize(FieldWidth, ' ');
}

int LineWindow::readKnown(LineReader& reader, int line, std::string& text, std::size_t keep) {
  const std::int64_t position = reader.position();
  const int code = reader.readLine(text, keep);
  noteOffset(code, line, position);
  return code;
}

void LineWindow::noteOffset(int code, int line, std::int64_t position) {
  // Only a line that is there gets an offset: one past the end of the text
  // would point later reloads at nothing.
  std::int32_t offset;
  if (code == ErrorCode::None && line == knownOffsets() + 1 && line <= MaxLines &&
      checkedOffset(position, offset) == ErrorCode::None) {
    offsets_.push(offset);
  }
}

int LineWindow::readSlot(LineReader& reader, int line, std::size_t keep) {
  const int code = readKnown(reader, line, line_, keep);
  if (blankAfterEnd(code)) {
    line_.assign(FieldWidth, ' ');
    return ErrorCode::None;
  }
  return code;
}

void LineWindow::forgetChangedOffsets(const LineReader& reader) {
  // A text rewritten since the load has its lines elsewhere: it is read
  // forward from the load's last offset again, as if nothing had been kept.
  FileStamp now;
  if (!reader.stamp(now) || loadedFrom_ != now) offsets_.keepFirst(static_cast<std::size_t>(offsetCount_));
}

int LineWindow::passToWindow(LineReader& reader, int line, int count) {
  const int passing = passInRuns(reader, count, [&](const std::vector<std::int64_t>& starts, int code) {
    // A line that could not be passed has its start among them too.
    const int passed = static_cast<int>(starts.size()) - (code == ErrorCode::None ? 0 : 1);
    noteStarts(offsets_, line, starts, passed);
    line += passed;
    return ErrorCode::None;
  });
  // Past the end of a text that has shrunk, the reading form's lines are
  // blank fields: the window's own reads find the end again.
  return blankAfterEnd(passing) ? ErrorCode::None : passing;
}

int LineWindow::passNoting(LineReader& reader, int count) {
  int left = count;
  const int passing = passInRuns(reader, count, [&](const std::vector<std::int64_t>& starts, int) {
    // Starts only grow: when the last fits in an offset, all do.
    std::int32_t last;
    if (!starts.empty()) {
      if (const int code = checkedOffset(starts.back(), last); code != ErrorCode::None) return code;
    }
    offsets_.pushMany(starts.data(), starts.size());
    left -= static_cast<int>(starts.size());
    return ErrorCode::None;
  });
  if (passing == ErrorCode::None || !blankAfterEnd(passing)) return passing;
  // Past the end of a short text every line that is left begins where it
  // ends.
  std::int32_t end;
  if (const int code = checkedOffset(reader.position(), end); code != ErrorCode::None) return code;
  for (; left > 0; --left) offsets_.push(end);
  return ErrorCode::None;
}

int LineWindow::fillAtLoad(FileSystem& files, const std::string& textName, int lineCount, const LineTest& test) {
  clear();
  slots_.clear();
  // Room for a window of whole fields (lines of the usual width), so that
  // filling it does not leave smaller buffers behind; longer lines grow it.
  slots_.reserve(static_cast<std::size_t>(capacity_) * FieldWidth, static_cast<std::size_t>(capacity_));
  offsets_.reserve(MaxLines);
  if (lineCount < 1) return ErrorCode::InputPastEnd;
  std::unique_ptr<LineReader> reader;
  if (const int code = files.openLines(textName, reader); code != ErrorCode::None) return code;
  if (FileStamp stamp; reader->stamp(stamp)) loadedFrom_ = stamp;
  const int offsetCount = std::min(lineCount, MaxOffsets);
  const int windowLast = std::min(lineCount, capacity_);
  auto fail = [this](int code) {
    clear();
    return code;
  };
  EncodingDecision decision;
  for (int line = 1; line <= windowLast; ++line) {
    std::int32_t offset;
    if (const int code = checkedOffset(reader->position(), offset); code != ErrorCode::None) return fail(code);
    offsets_.push(offset);
    // The encoding is decided from whole lines, as the authoring form holds
    // them: a field's bytes may end inside a character, or before a byte
    // that no UTF-8 text has. Fields are kept long enough for either
    // encoding and shaped once it is decided.
    const bool deciding = line <= EncodingLines;
    const std::size_t keep = form_ == WindowForm::Fields && !deciding ? MaxFieldBytes : MaxLineLength;
    if (const int code = readSlot(*reader, line, keep); code != ErrorCode::None) return fail(code);
    if (deciding) decision.addLine(line_);
    if (form_ == WindowForm::Fields && line_.size() > MaxFieldBytes) line_.resize(MaxFieldBytes);
    slots_.append(line_);
  }
  if (const int code = passNoting(*reader, offsetCount - windowLast); code != ErrorCode::None) return fail(code);
  encoding_ = decision.decided();
  if (form_ == WindowForm::Fields) slots_.reshape([this](std::string& field) { shapeField(field); }, line_);
  for (int line = 1; line <= windowLast; ++line) {
    if (test && !test(line, slots_.slot(static_cast<std::size_t>(line - 1)))) return fail(StoppedByTest);
  }
  firstLine_ = 1;
  lastLine_ = windowLast;
  offsetCount_ = offsetCount;
  return ErrorCode::None;
}

int LineWindow::reloadWindow(FileSystem& files, const std::string& textName, int topLine, int lineCount) {
  if (firstLine_ == 0 || offsets_.empty() || lineCount < 1) return ErrorCode::BadFileNumber;
  int first = std::max(topLine - capacity_ / 2 + 1, 1);
  int last = first + capacity_ - 1;
  if (last > lineCount) {
    if (first > 1) first = lineCount - capacity_ + 1;
    last = lineCount;
  }
  // A short text asked to reload around a far line would otherwise start
  // before line 1.
  first = std::max(first, 1);

  if (form_ == WindowForm::Fields) {
    slots_.clear();
    if (readInto(files, textName, first, last, slots_) != ErrorCode::None) {
      // The reading program has no error trap and goes on: lines it cannot
      // read, because the text has gone or fails, are blank fields.
      while (slots_.count() < static_cast<std::size_t>(last - first + 1)) slots_.append(blankField());
    }
  } else {
    spare_.reserve(static_cast<std::size_t>(capacity_) * FieldWidth, static_cast<std::size_t>(capacity_));
    spare_.clear();
    if (const int code = readInto(files, textName, first, last, spare_); code != ErrorCode::None) return code;
    slots_.swap(spare_);
  }
  firstLine_ = first;
  lastLine_ = last;
  return ErrorCode::None;
}

int LineWindow::readInto(FileSystem& files, const std::string& textName, int first, int last, WindowText& into) {
  std::unique_ptr<LineReader> reader;
  if (const int code = files.openLines(textName, reader); code != ErrorCode::None) return code;
  if (last > offsetCount_) forgetChangedOffsets(*reader);
  // From the last known line at or before the window: no line passed once
  // is read over again.
  const int startLine = std::min(first, knownOffsets());
  if (const int code = reader->seek(offsets_[static_cast<std::size_t>(startLine - 1)]); code != ErrorCode::None) {
    return code;
  }
  if (const int code = passToWindow(*reader, startLine, first - startLine); code != ErrorCode::None) return code;
  for (int line = first; line <= last; ++line) {
    if (const int code = readSlot(*reader, line, slotBytes()); code != ErrorCode::None) return code;
    if (form_ == WindowForm::Fields) shapeField(line_);
    into.append(line_);
  }
  return ErrorCode::None;
}
