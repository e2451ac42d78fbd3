/*
 * Serves lines from a file through one buffer, which refill() moves forward with positioned reads.
 * The read and skip calls consume bytes from next_ and refill when it reaches length_, so they can
 * be mixed freely and position() stays exact. The end is fixed at opening: bytes added later are
 * not read.
 */
#include "document/posix_line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "document/error_code.h"
#include "document/line_ends.h"
#include "document/posix_errors.h"
#include "document/text_lines.h"

PosixLineReader::PosixLineReader(int descriptor, const FileStamp& opened, Buffer buffer)
    : descriptor_(descriptor), opened_(opened), end_(opened.size), buffer_(std::move(buffer)) {
  char last = 0;
  // Only one final end mark is cut off: a file of 10 bytes ending in it has its text end at 9. The
  // same byte earlier in the text is ordinary data.
  if (end_ > 0 && ::pread(descriptor_, &last, 1, end_ - 1) == 1 && last == TextLines::EndOfFile) --end_;
}

PosixLineReader::~PosixLineReader() { ::close(descriptor_); }

int PosixLineReader::seek(std::int64_t offset) {
  if (offset < 0) return ErrorCode::BadFileNumber;
  bufferOffset_ = offset;
  // Emptying the buffer makes the next read refill from exactly this offset, since refill()
  // advances by length_. An offset past the end is accepted here; the next read then reports
  // InputPastEnd.
  length_ = 0;
  next_ = 0;
  return ErrorCode::None;
}

int PosixLineReader::refill() {
  bufferOffset_ += static_cast<std::int64_t>(length_);
  length_ = 0;
  next_ = 0;
  if (bufferOffset_ >= end_) return ErrorCode::None;
  const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(end_ - bufferOffset_, BufferSize));
  ssize_t got;
  do {
    got = ::pread(descriptor_, buffer_->data(), wanted, bufferOffset_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) return errorFromErrno(errno, FileAccess::Read);
  length_ = static_cast<std::size_t>(got);  // 0 if the file has shrunk meanwhile
  return ErrorCode::None;
}

// Returns the line without its line end, storing at most `keep` bytes but consuming all of it. A
// last line without a newline still counts as a line; InputPastEnd comes only when no byte was
// left.
int PosixLineReader::readLine(std::string& text, std::size_t keep) {
  text.clear();
  std::size_t rawLength = 0;
  char lastByte = 0;
  bool started = false;
  for (;;) {
    if (next_ == length_) {
      if (const int code = refill(); code != ErrorCode::None) return code;
      if (length_ == 0) {
        if (!started) return ErrorCode::InputPastEnd;
        break;
      }
    }
    started = true;
    const char* from = buffer_->data() + next_;
    const std::size_t available = length_ - next_;
    const void* found = std::memchr(from, '\n', available);
    const std::size_t chunk = found ? static_cast<std::size_t>(static_cast<const char*>(found) - from) : available;
    if (text.size() < keep) text.append(from, std::min(chunk, keep - text.size()));
    // Remembered across refills, because a carriage return can end one buffer and its newline
    // start the next.
    if (chunk > 0) lastByte = from[chunk - 1];
    rawLength += chunk;
    next_ += chunk;
    if (found) {
      ++next_;
      break;
    }
  }
  // Equal lengths mean nothing was cut, so the carriage return is the last byte of text. With keep
  // 3, "abc\r\n" has a raw length of 4 and "abc" stays whole.
  if (lastByte == '\r' && text.size() == rawLength) text.pop_back();
  return ErrorCode::None;
}

int PosixLineReader::skipLine() {
  // Only the line end is looked for: a load passes over thousands of lines.
  bool started = false;
  for (;;) {
    if (next_ == length_) {
      if (const int code = refill(); code != ErrorCode::None) return code;
      if (length_ == 0) return started ? ErrorCode::None : ErrorCode::InputPastEnd;
    }
    started = true;
    const char* from = buffer_->data() + next_;
    const void* found = std::memchr(from, '\n', length_ - next_);
    if (found != nullptr) {
      next_ += static_cast<std::size_t>(static_cast<const char*>(found) - from) + 1;
      return ErrorCode::None;
    }
    next_ = length_;
  }
}

// Appends the start offset of each line passed to `starts`, without clearing what it already
// holds.
int PosixLineReader::skipLines(int count, std::vector<std::int64_t>& starts) {
  // The line ends in the buffer are found many at a time, not with a search
  // per line.
  constexpr std::size_t Batch = 256;
  std::uint32_t ends[Batch];
  for (int n = 0; n < count;) {
    if (next_ == length_) {
      if (const int code = refill(); code != ErrorCode::None) return code;
    }
    const std::size_t wanted = std::min<std::size_t>(Batch, static_cast<std::size_t>(count - n));
    const std::size_t found = findLineEnds(buffer_->data() + next_, length_ - next_, wanted, ends);
    if (found > 0) {
      // Each line begins where the one before ends, the first where the
      // buffer was left.
      const std::int64_t origin = position();
      const std::size_t first = starts.size();
      starts.resize(first + found);
      starts[first] = origin;
      // The ends count from next_: with origin 100 and ends 4 and 9, the lines start at 100 and
      // 105, and reading goes on at 110.
      for (std::size_t k = 1; k < found; ++k) starts[first + k] = origin + ends[k - 1] + 1;
      next_ += ends[found - 1] + 1;
    }
    n += static_cast<int>(found);
    if (found == wanted) continue;
    // A line that ends beyond the buffer, or no line at all.
    starts.push_back(position());
    // The start is already stored, so when this fails `starts` holds one entry more than the lines
    // passed.
    if (const int code = skipLine(); code != ErrorCode::None) return code;
    ++n;
  }
  return ErrorCode::None;
}
