/*
 * Gathers written bytes in memory and hands them to a Linux descriptor once 64 KiB are pending. A
 * successful commit() ends the sequence: it flushes the rest, syncs, names a nameless file and
 * closes. Destruction without commit() drops whatever is still pending.
 */
#include "document/posix_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "document/error_code.h"
#include "document/posix_errors.h"

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
}

PosixFileWriter::PosixFileWriter(int descriptor) : descriptor_(descriptor) {}

PosixFileWriter::PosixFileWriter(int descriptor, std::string linkPath)
    : descriptor_(descriptor), linkPath_(std::move(linkPath)) {}

PosixFileWriter::~PosixFileWriter() {
  // commit() leaves -1 here, so nothing is closed twice. A nameless file that was never linked
  // vanishes with this close.
  if (descriptor_ >= 0) ::close(descriptor_);
}

int PosixFileWriter::write(std::string_view bytes) {
  if (descriptor_ < 0) return ErrorCode::BadFileNumber;
  pending_.append(bytes);
  return pending_.size() >= BufferSize ? drain() : ErrorCode::None;
}

int PosixFileWriter::drain() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t put = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errorFromErrno(errno, FileAccess::Write);
    if (put == 0) return ErrorCode::DiskFull;
    // A write may take only part: of 70000 bytes, 40000 may go first, and the next round sends the
    // other 30000.
    done += static_cast<std::size_t>(put);
  }
  pending_.clear();
  return ErrorCode::None;
}

int PosixFileWriter::link() {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The entry under /proc is itself a symbolic link; following it links the open file, not that
    // entry.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, linkPath_.c_str(), AT_SYMLINK_FOLLOW) == 0) return ErrorCode::None;
    // Without /proc the descriptor itself can be linked (where allowed).
    if (errno == ENOENT && ::linkat(descriptor_, "", AT_FDCWD, linkPath_.c_str(), AT_EMPTY_PATH) == 0) {
      return ErrorCode::None;
    }
    // The name carries this process's number, so a file that holds it was
    // left by a dead process that had the same number: it is debris.
    if (errno != EEXIST || ::unlink(linkPath_.c_str()) != 0) break;
  }
  return errorFromErrno(errno, FileAccess::Write);
}

int PosixFileWriter::commit() {
  if (descriptor_ < 0) return ErrorCode::BadFileNumber;
  int code = drain();
  // Syncing comes before linking, so the name never appears ahead of the bytes.
  if (code == ErrorCode::None && ::fsync(descriptor_) != 0) code = errorFromErrno(errno, FileAccess::Write);
  if (code == ErrorCode::None && !linkPath_.empty()) code = link();
  // The descriptor is given up even after a failure, but the first error is the one reported.
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (code == ErrorCode::None && closed != 0) code = errorFromErrno(errno, FileAccess::Write);
  return code;
}
