// Loading and reloading the line window over the largest text a document can
// have: 32767 lines of 79 characters. The figure that matters is the time per
// line read, reported as "per_line".

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    const int topLine = toFar ? far : 0;
    if (window.reloadWindow(files, "LARGE.TXT", topLine, LineCount) != 0) state.SkipWithError("reload failed");
    const int passed = window.firstLine() > LineWindow::MaxOffsets ? window.firstLine() - LineWindow::MaxOffsets : 0;
    linesRead += passed + (window.lastLine() - window.firstLine() + 1);
    toFar = !toFar;
  }
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(linesRead),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(loading<WindowForm::AsRead>)->Unit(benchmark::kMillisecond);
BENCHMARK(loading<WindowForm::Fields>)->Unit(benchmark::kMillisecond);
// Within the recorded offsets, and at the end of the text (read forward from line 15000).
BENCHMARK(reloading<WindowForm::AsRead>)->Arg(10000)->Arg(LineCount - 24)->Unit(benchmark::kMicrosecond);
BENCHMARK(reloading<WindowForm::Fields>)->Arg(10000)->Arg(LineCount - 24)->Unit(benchmark::kMicrosecond);

}  // namespace
