#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "document/file_system.h"

// Line reading from an open Linux file, through a buffer of its own and
// positioned reads, so that seeking costs nothing until the next read.
class PosixLineReader : public LineReader {
 public:
  // The size of the read buffer: a window of fields is a few reads, and
  // a search over a long text costs little more than with a larger one.
  static constexpr std::size_t BufferSize = 16 * 1024;
  // A read buffer that readers can share one after the other.
  using Buffer = std::shared_ptr<std::vector<char>>;

  // Takes over the open descriptor; `opened` is the file's stamp when
  // opened, its length among it. Reads through `buffer` (of BufferSize
  // bytes), which nobody else may use while this reader lives.
  PosixLineReader(int descriptor, const FileStamp& opened, Buffer buffer);
  ~PosixLineReader() override;
  PosixLineReader(const PosixLineReader&) = delete;
  PosixLineReader& operator=(const PosixLineReader&) = delete;

  int readLine(std::string& text, std::size_t keep) override;
  int skipLine() override;
  int skipLines(int count, std::vector<std::int64_t>& starts) override;
  std::int64_t position() const override { return bufferOffset_ + static_cast<std::int64_t>(next_); }
  int seek(std::int64_t offset) override;
  bool stamp(FileStamp& stamp) const override {
    stamp = opened_;
    return true;
  }

 private:
  // Reads the bytes after the buffer into it; 0 or a code. An empty buffer
  // afterwards means the end of the text.
  int refill();

  int descriptor_;
  FileStamp opened_;
  std::int64_t end_;                // where the text ends (before a final byte 26)
  Buffer buffer_;
  std::int64_t bufferOffset_ = 0;   // file offset of buffer_[0]
  std::size_t length_ = 0;          // valid bytes in the buffer
  std::size_t next_ = 0;            // next unread byte in the buffer
};
