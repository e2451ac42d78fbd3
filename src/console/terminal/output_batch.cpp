#include "console/terminal/output_batch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// The pages of an ordinary update are kept for the next one, so that an
// update neither gives back nor takes new memory; a larger update's are
// given back.
constexpr off_t KeptBytes = 64 * 1024;

void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

}  // namespace

OutputBatch::OutputBatch(int terminalFd) : terminalFd_(terminalFd) {
  cursesFd_ = fcntl(terminalFd, F_DUPFD_CLOEXEC, 3);
  savedFd_ = fcntl(terminalFd, F_DUPFD_CLOEXEC, 3);
  if (cursesFd_ < 0 || savedFd_ < 0) throw std::runtime_error("cannot duplicate the terminal's descriptor");
  stream_ = fdopen(cursesFd_, "w");
  if (stream_ == nullptr) throw std::runtime_error("cannot open a stream on the terminal");
  // A file in memory never fills up nor blocks, however large an update.
  memoryFd_ = memfd_create("quillvane-output", MFD_CLOEXEC);
}

OutputBatch::~OutputBatch() {
  release();
  if (stream_ != nullptr) std::fclose(stream_);
  if (savedFd_ >= 0) ::close(savedFd_);
  if (memoryFd_ >= 0) ::close(memoryFd_);
}

void OutputBatch::hold() {
  if (held_ || memoryFd_ < 0) return;
  if (dup3(memoryFd_, cursesFd_, O_CLOEXEC) < 0) return;
  held_ = true;
}

void OutputBatch::release() {
  if (!held_) return;
  held_ = false;
  off_t size = lseek(memoryFd_, 0, SEEK_CUR);
  bytes_.resize(size > 0 ? static_cast<size_t>(size) : 0);
  size_t got = 0;
  while (got < bytes_.size()) {
    ssize_t n = pread(memoryFd_, bytes_.data() + got, bytes_.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  dup3(savedFd_, cursesFd_, O_CLOEXEC);
  // The next update writes over this one from the start; only its own
  // length is read.
  if (size > KeptBytes) ftruncate(memoryFd_, 0);
  lseek(memoryFd_, 0, SEEK_SET);
  writeAll(terminalFd_, bytes_.data(), got);
}
