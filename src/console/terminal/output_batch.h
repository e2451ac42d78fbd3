#pragma once

#include <cstdio>
#include <string>

// Holds what curses writes during an update and hands it to the terminal in
// one write. Curses writes to a descriptor of its own: the terminal at all
// times, except while an update is held, when it is a file in memory.
// Nothing that sets the terminal's modes may run while output is held.
class OutputBatch {
 public:
  // terminalFd: the terminal written to (standard output).
  explicit OutputBatch(int terminalFd);
  ~OutputBatch();
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;

  // The stream to start curses on: the terminal, under a descriptor of its own.
  FILE* stream() const { return stream_; }

  // From here on what curses writes is held (nothing when already held, or
  // when no file in memory could be made: then curses writes as it goes).
  void hold();
  // Writes what was held to the terminal in one write, and lets curses
  // write to the terminal again.
  void release();

 private:
  int terminalFd_;
  int cursesFd_ = -1;   // what curses writes to
  int savedFd_ = -1;    // the terminal, to put back under cursesFd_
  int memoryFd_ = -1;   // the held output
  FILE* stream_ = nullptr;
  bool held_ = false;
  std::string bytes_;   // reused for every release
};
