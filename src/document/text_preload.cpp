#include "document/text_preload.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <memory>
#include <utility>

#include "document/document_directory.h"
#include "document/error_code.h"
#include "document/index_contents.h"
#include "document/link_index.h"
#include "document/posix_file_system.h"

namespace {

// How long a load waits awake for the reading to end before it sleeps.
constexpr auto AwakeWait = std::chrono::milliseconds(2);
// The reading's calls go a few frames deep.
constexpr std::size_t StackBytes = 256 * 1024;

std::int64_t nowNanoseconds() {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Blocks every signal while a thread is started, so that the thread
// inherits none of them and the program's handlers run on its own thread.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

TextPreload::TextPreload(std::string directory, std::string indexName, WindowForm form,
                         std::chrono::nanoseconds settled)
    : directory_(std::move(directory)), indexName_(std::move(indexName)), settled_(settled), form_(form),
      window_(form) {
  // With one processor the reading could only come between the program's
  // own steps.
  cpu_set_t others;
  CPU_ZERO(&others);
  const int here = sched_getcpu();
  if (here < 0 || sched_getaffinity(0, sizeof others, &others) != 0 || CPU_COUNT(&others) < 2) return;
  // Started away from this processor, the thread runs at once beside the
  // program's start instead of waiting for it to pause.
  CPU_CLR(here, &others);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  pthread_attr_setstacksize(&attributes, StackBytes);
  pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
  SignalsHeld held;
  started_ = pthread_create(&thread_, &attributes, run, this) == 0;
  pthread_attr_destroy(&attributes);
}

TextPreload::~TextPreload() {
  if (started_) pthread_join(thread_, nullptr);
}

void* TextPreload::run(void* preload) {
  auto* self = static_cast<TextPreload*>(preload);
  self->read();
  return nullptr;
}

void TextPreload::read() {
  bool ready = false;
  try {
    ready = readAhead();
  } catch (...) {
    // Nothing read ahead: the load reads as ever.
  }
  if (!ready) {
    identity_.reset();
    window_.clear();
  }
  done_.store(true, std::memory_order_release);
  done_.notify_one();
}

bool TextPreload::readAhead() {
  const std::int64_t started = nowNanoseconds();
  PosixFileSystem files(directory_);
  std::string indexName = indexName_;
  if (!files.exists(indexName) || enterDocumentDirectory(files, indexName) != ErrorCode::None) return false;
  IndexContents contents;
  if (readIndex(files, indexName, contents).code != ErrorCode::None) return false;
  std::unique_ptr<LineReader> reader;
  if (files.openLines(contents.textName, reader) != ErrorCode::None) return false;
  const std::optional<FileIdentity> before = reader->identity();
  const std::int64_t settledBy = started - settled_.count();
  if (!before || before->modifiedAt >= settledBy || before->changedAt >= settledBy) return false;
  if (window_.fillFrom(*reader, contents.lineCount) != ErrorCode::None) return false;
  // A text written while it was read is not the one read.
  if (reader->identity() != before) return false;
  lineCount_ = contents.lineCount;
  identity_ = before;
  return true;
}

bool TextPreload::takeInto(LineWindow& window, const LineReader& opened, int lineCount) {
  if (!started_) return false;
  // The reading is nearly done by now: waiting for it awake, for a moment,
  // is quicker than being woken (the thread's own end is not waited for).
  const auto until = std::chrono::steady_clock::now() + AwakeWait;
  while (!done_.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) __builtin_ia32_pause();
  done_.wait(false, std::memory_order_acquire);
  const bool same = identity_ && lineCount == lineCount_ && window.capacity() == window_.capacity() &&
                    opened.identity() == identity_;
  identity_.reset();
  if (same) window.takeLoaded(window_);
  // Whatever is left (the lines not taken, or the room the window had) goes now.
  window_ = LineWindow(form_);
  return same;
}

std::unique_ptr<TextPreload> preloadDocument(const std::string& indexName, WindowForm form) {
  if (indexName.empty()) return nullptr;
  char here[PATH_MAX];
  if (::getcwd(here, sizeof here) == nullptr) return nullptr;
  return std::make_unique<TextPreload>(here, indexName, form);
}
