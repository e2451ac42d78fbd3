// Loading and reloading the line window over the largest text a document can
// have: 32767 lines of 79 characters. The figure that matters is the time per
// line read, reported as "per_line".

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/case_blind_find.h"
#include "document/line_window.h"
#include "document/posix_file_system.h"

namespace {

constexpr int LineCount = 32767;

// The text, written once into a directory of its own.
class LargeText {
 public:
  LargeText() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data());
    std::ofstream out(directory_ + "/LARGE.TXT", std::ios::binary);
    std::string line(LineWindow::FieldWidth, 'x');
    for (int i = 1; i <= LineCount; ++i) {
      const std::string number = std::to_string(i);
      line.replace(0, number.size(), number);
      // The word searched for stands on the last line only.
      if (i == LineCount) line.replace(10, 10, "Quillfinch");
      out << line << "\r\n";
    }
  }
  ~LargeText() { std::filesystem::remove_all(directory_); }
  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

const LargeText& largeText() {
  static const LargeText text;
  return text;
}

void reportPerLine(benchmark::State& state, int linesPerIteration) {
  state.counters["per_line"] = benchmark::Counter(
      linesPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <WindowForm Form>
void loading(benchmark::State& state) {
  PosixFileSystem files(largeText().directory());
  LineWindow window(Form);
  for (auto _ : state) {
    if (window.fillAtLoad(files, "LARGE.TXT", LineCount) != 0) state.SkipWithError("load failed");
  }
  reportPerLine(state, window.offsetCount());
}

// Lines a reload to topLine reads: those passed from the last known offset
// at or before the window, then the window's own.
int reloadRead(LineWindow& window, PosixFileSystem& files, int topLine, benchmark::State& state) {
  const int known = window.knownOffsets();
  if (window.reloadWindow(files, "LARGE.TXT", topLine, LineCount) != 0) state.SkipWithError("reload failed");
  const int first = window.firstLine();
  return (first - std::min(first, known)) + (window.lastLine() - first + 1);
}

// Reloads alternately around line 1 and around state.range(0), so that every
// iteration really reads.
template <WindowForm Form>
void reloading(benchmark::State& state) {
  PosixFileSystem files(largeText().directory());
  LineWindow window(Form);
  if (window.fillAtLoad(files, "LARGE.TXT", LineCount) != 0) state.SkipWithError("load failed");
  const int far = static_cast<int>(state.range(0));
  long linesRead = 0;
  bool toFar = true;
  for (auto _ : state) {
    linesRead += reloadRead(window, files, toFar ? far : 0, state);
    toFar = !toFar;
  }
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(linesRead),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The first reload to state.range(0) after a load, which reads forward from
// the last line with a recorded offset.
template <WindowForm Form>
void firstReloading(benchmark::State& state) {
  PosixFileSystem files(largeText().directory());
  LineWindow window(Form);
  long linesRead = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (window.fillAtLoad(files, "LARGE.TXT", LineCount) != 0) state.SkipWithError("load failed");
    state.ResumeTiming();
    linesRead += reloadRead(window, files, static_cast<int>(state.range(0)), state);
  }
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(linesRead),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The search's scan from line 2 to the word on the last line: the window
// reloaded two lines before each line beyond it, every line matched blind
// to case. per_line is per line scanned.
template <WindowForm Form>
void searching(benchmark::State& state) {
  PosixFileSystem files(largeText().directory());
  LineWindow window(Form);
  for (auto _ : state) {
    state.PauseTiming();
    if (window.fillAtLoad(files, "LARGE.TXT", LineCount) != 0) state.SkipWithError("load failed");
    state.ResumeTiming();
    int found = 0;
    for (int line = 2; line <= LineCount && found == 0; ++line) {
      if (line > window.lastLine()) {
        if (window.reloadWindow(files, "LARGE.TXT", window.capacity() / 2 + line - 3, LineCount) != 0)
          state.SkipWithError("reload failed");
      }
      if (findCaseBlind(window.windowLine(line), "QUILLFINCH") != std::string_view::npos) found = line;
    }
    if (found != LineCount) state.SkipWithError("the word was not found on the last line");
  }
  reportPerLine(state, LineCount - 1);
}

BENCHMARK(loading<WindowForm::AsRead>)->Unit(benchmark::kMillisecond);
BENCHMARK(loading<WindowForm::Fields>)->Unit(benchmark::kMillisecond);
// Within the recorded offsets, and at the end of the text (read forward from line 15000).
BENCHMARK(reloading<WindowForm::AsRead>)->Arg(10000)->Arg(LineCount - 24)->Unit(benchmark::kMicrosecond);
BENCHMARK(reloading<WindowForm::Fields>)->Arg(10000)->Arg(LineCount - 24)->Unit(benchmark::kMicrosecond);
// Beyond line 15000: once the lines have been passed, and the first time.
BENCHMARK(reloading<WindowForm::Fields>)->Arg(15000)->Arg(20000)->Arg(24000)->Arg(28000)->Arg(LineCount - 24)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(firstReloading<WindowForm::Fields>)->Arg(15000)->Arg(20000)->Arg(24000)->Arg(28000)->Arg(LineCount - 24)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(searching<WindowForm::AsRead>)->Unit(benchmark::kMillisecond);
BENCHMARK(searching<WindowForm::Fields>)->Unit(benchmark::kMillisecond);

}  // namespace
