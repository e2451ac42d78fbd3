#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/file_system.h"
#include "document/line_window.h"

// The document named on a program's command line, read ahead on a thread of
// its own while the program starts (the terminal, the title, the colour
// questions), so that its load need not wait for the reading. The load takes
// the lines read ahead only from the very file it opens itself, unchanged
// since and last written well before; otherwise it reads as ever, so nothing
// it shows or reports depends on the reading ahead.
class TextPreload {
 public:
  // How long before the reading ahead its text must have been last written:
  // a second write within one tick of a file system's clock (two seconds on
  // FAT) can leave the file's times as the first one set them.
  static constexpr std::chrono::nanoseconds Settled = std::chrono::seconds(2);

  // Starts reading the link index `indexName`, named as the program opens
  // it and relative to `directory` (absolute), then its text into a window
  // of `form`. The thread takes no signals: they stay the program's.
  TextPreload(std::string directory, std::string indexName, WindowForm form,
              std::chrono::nanoseconds settled = Settled);
  // Waits for the reading to end.
  ~TextPreload();
  TextPreload(const TextPreload&) = delete;
  TextPreload& operator=(const TextPreload&) = delete;

  // Waits for the reading, then gives `window` the lines read ahead if they
  // are those of the file `opened` has open as it stands now, read as
  // `lineCount` lines into a window of its form. Once only: the lines are
  // given or dropped at the first call.
  bool takeInto(LineWindow& window, const LineReader& opened, int lineCount);

 private:
  static void* run(void* preload);
  // The reading ahead, on the thread: readAhead, then done_ set whatever
  // came of it.
  void read();
  // Reads the index and its text; whether the window holds the text as it
  // stands.
  bool readAhead();

  const std::string directory_;
  const std::string indexName_;
  const std::chrono::nanoseconds settled_;
  const WindowForm form_;
  pthread_t thread_ {};
  bool started_ = false;
  // Set by the thread, then read by the load once done_ is.
  LineWindow window_;
  int lineCount_ = 0;
  std::optional<FileIdentity> identity_;
  std::atomic<bool> done_ = false;
};

// Reads ahead the document whose index is `indexName` (named as the program
// opens it) from the current directory; nothing for an empty name or a
// current directory that cannot be named.
std::unique_ptr<TextPreload> preloadDocument(const std::string& indexName, WindowForm form);
