// The whole programs side by side: qvview, qvgen and less (with grep for the
// search) in a private tmux server at 80 by 25, on generated texts of 79-character
// lines, interleaved round by round. Times are taken from a tmux control
// client: a step ends with the pane output after which the screen shows
// what the step must show. Prints medians with their spread, and ratios.
//
//   qv_side_by_side --qvview PATH --qvgen PATH [--lines 1000,8000,32767]
//                   [--rounds 9] [--idle-seconds 5] [--control]
//
// qv_typed_ahead, built beside it, starts each program in the pane.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int LineWidth = 79;
constexpr const char* SearchWord = "quillfinch";

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The words as exec takes them, ended by a null; valid while the words are.
std::vector<char*> argumentsOf(const std::vector<std::string>& words) {
  std::vector<char*> args;
  for (const std::string& w : words) args.push_back(const_cast<char*>(w.c_str()));
  args.push_back(nullptr);
  return args;
}

// Starts a program with pipes to its standard input and output.
pid_t spawnWithPipes(const std::vector<std::string>& argv, int* toChild, int* fromChild) {
  int in[2];
  int out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args = argumentsOf(argv);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(in[0]);
  close(out[1]);
  *toChild = in[1];
  *fromChild = out[0];
  return pid;
}

// Wall time of a whole process, its output thrown away.
double processMilliseconds(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args = argumentsOf(argv);
  auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
    throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  auto end = Clock::now();
  posix_spawn_file_actions_destroy(&actions);
  return millisecondsBetween(start, end);
}

// The tmux server went away under a session (tmux 3.3a's can crash).
struct TmuxGone : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A private tmux server with one 80 by 25 pane, driven through a control
// client that also reports every piece of pane output as it arrives.
class Tmux {
 public:
  using Screen = std::vector<std::string>;  // rows 1 to 25 at [0] to [24]

  Tmux() {
    folder_ = std::filesystem::temp_directory_path() / ("qvbench-tmux-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    socket_ = folder_ + "/socket";
    std::string base = "tmux -f /dev/null -S " + shellQuoted(socket_);
    if (std::system((base + " new-session -d -s bench -x 80 -y 25 'sleep 100000'").c_str()) != 0)
      throw std::runtime_error("cannot start tmux");
    std::system((base + " set -g status off \\; set -g remain-on-exit on \\; set -g window-size manual"
                        " \\; set -g default-terminal tmux-256color").c_str());
    pid_ = spawnWithPipes({"tmux", "-f", "/dev/null", "-S", socket_, "-C", "attach", "-t", "bench"}, &in_, &out_);
    readBlock();  // the attach's own answer
    command("refresh-client -C 80x25");
    command("resize-window -t bench -x 80 -y 25");
  }

  ~Tmux() {
    std::system(("tmux -S " + shellQuoted(socket_) + " kill-server 2>/dev/null").c_str());
    close(in_);
    close(out_);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(folder_);
  }

  // Runs a tmux command; gives its output lines.
  std::vector<std::string> command(const std::string& line) {
    std::string text = line + "\n";
    if (std::getenv("QV_BENCH_TRACE") != nullptr) std::fprintf(stderr, "tmux> %s\n", line.c_str());
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      throw TmuxGone("tmux control client gone");
    return readBlock();
  }

  std::string folder() const { return folder_; }

  // The lines of the next answer block.
  std::vector<std::string> readBlock() {
    std::vector<std::string> lines;
    bool inBlock = false;
    for (;;) {
      std::string l = readLine(std::nullopt);
      if (!inBlock) {
        if (l.rfind("%begin", 0) == 0) inBlock = true;
        continue;
      }
      if (l.rfind("%end", 0) == 0 || l.rfind("%error", 0) == 0) return lines;
      lines.push_back(l);
    }
  }

  Screen capture() {
    Screen rows = command("capture-pane -p -t bench");
    rows.resize(25);
    return rows;
  }

  // Waits until the screen passes the test; gives the time of the pane
  // output after which it did (or of the test itself when no output came).
  Clock::time_point waitFor(const std::function<bool(const Screen&)>& test,
                            std::chrono::milliseconds timeout = 20s) {
    auto deadline = Clock::now() + timeout;
    for (;;) {
      outputSeen_ = false;
      Clock::time_point before = lastOutput_;
      Screen s = capture();
      if (test(s)) return lastOutput_ > before ? lastOutput_ : before;
      // Nothing new since this capture: wait for the pane to write again.
      while (!outputSeen_) {
        auto left = deadline - Clock::now();
        if (left <= 0s) {
          std::string text;
          for (const std::string& r : s) text += r + "\n";
          std::vector<std::string> pane =
              command("display -p -t bench '#{pane_dead} #{pane_dead_status} #{window_width}x#{window_height}'");
          throw std::runtime_error("the screen never came (pane: " + (pane.empty() ? "" : pane[0]) + "):\n" + text);
        }
        readLine(std::chrono::duration_cast<std::chrono::milliseconds>(left) + 1ms);
      }
    }
  }

  // Lets whatever the program is still writing arrive.
  void settle(std::chrono::milliseconds quiet = 30ms) {
    for (;;) {
      outputSeen_ = false;
      auto until = Clock::now() + quiet;
      while (!outputSeen_ && Clock::now() < until)
        readLine(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()) + 1ms);
      if (!outputSeen_) return;
    }
  }

  void sendKeys(const std::string& keys) { command("send-keys -t bench " + keys); }
  // Starts a command in the pane, given as words (started directly, as a
  // user's shell starts a program typed), and types the keys given, in the
  // same line: one command's answer later would be later still.
  void launch(const std::string& directory, const std::vector<std::string>& words, const std::string& typeahead) {
    std::string line = "respawn-pane -k -t bench -c " + shellQuoted(directory);
    for (const std::string& word : words) line += " " + shellQuoted(word);
    if (!typeahead.empty()) line += " ; send-keys -t bench " + typeahead;
    command(line);
    // Each command of a line answers with a block of its own.
    if (!typeahead.empty()) readBlock();
  }
  pid_t panePid() { return std::atoi(command("display -p -t bench '#{pane_pid}'").at(0).c_str()); }
  bool paneDead() { return command("display -p -t bench '#{pane_dead}'").at(0) == "1"; }

 private:
  // One line from the control client. A %output line is noted and given
  // too. With a timeout, may give an empty text when nothing came.
  std::string readLine(std::optional<std::chrono::milliseconds> timeout) {
    for (;;) {
      size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        if (line.rfind("%exit", 0) == 0) throw TmuxGone("tmux control client ended: " + line);
        if (line.rfind("%output", 0) == 0) {
          lastOutput_ = bufferTime_;
          outputSeen_ = true;
        }
        return line;
      }
      pollfd p{out_, POLLIN, 0};
      int ready = poll(&p, 1, timeout ? static_cast<int>(timeout->count()) : -1);
      if (ready == 0) return {};
      char chunk[65536];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) throw TmuxGone("tmux control client gone");
      bufferTime_ = Clock::now();
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  std::string folder_;
  std::string socket_;
  pid_t pid_ = 0;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  Clock::time_point bufferTime_;
  Clock::time_point lastOutput_;
  bool outputSeen_ = false;
};

std::string lineText(int n) {
  char head[32];
  std::snprintf(head, sizeof head, "Line %05d ", n);
  return head;
}

// A document of n lines: the text, its link index, and the search word on
// its last line only.
std::string writeDocument(const std::string& folder, int n) {
  std::filesystem::create_directories(folder);
  std::ofstream text(folder + "/TEXT.TXT", std::ios::binary);
  const std::string filler = "the quick brown fox jumps over the lazy dog and keeps on running ";
  for (int i = 1; i <= n; ++i) {
    std::string line = lineText(i);
    if (i == n) line += std::string(SearchWord) + " ";
    while (line.size() < LineWidth) line += filler;
    line.resize(LineWidth);
    text << line << "\r\n";
  }
  std::ofstream index(folder + "/TEXT.QVF", std::ios::binary);
  index << "TEXT.TXT\r\n" << n << "\r\n0\r\n";
  return folder + "/TEXT.TXT";
}

// How one program is driven.
struct Program {
  std::string name;
  std::vector<std::string> command;  // run in the document's folder
  std::string titleKeys;   // typed ahead of the start, one character a key
  std::string endKey, homeKey, searchKey;
  std::string searchPrompt;  // row 25 begins with this when the prompt is up
};

bool rowStarts(const Tmux::Screen& s, int row, const std::string& text) {
  return s[static_cast<size_t>(row - 1)].rfind(text, 0) == 0;
}

bool pageFrom(const Tmux::Screen& s, int first, int lineCount) {
  if (!rowStarts(s, 1, lineText(first))) return false;
  int last = std::min(first + 23, lineCount);
  return rowStarts(s, last - first + 1, lineText(last)) && !s[24].empty();
}

struct Sample {
  std::vector<double> launch, bareLaunch, end, search, rssMb, idle;
};

// The title keys as the terminal gets them: one byte a key.
std::string keyBytes(const Program& p) {
  std::string keys = p.titleKeys;
  keys.erase(std::remove(keys.begin(), keys.end(), ' '), keys.end());
  return keys;
}

// Ends a program on a pseudo-terminal as a reader would, and for certain
// after a second; its output meanwhile is read and dropped.
void endOnTerminal(pid_t pid, int terminal) {
  if (write(terminal, "q", 1) < 0) kill(pid, SIGKILL);
  const auto deadline = Clock::now() + 1s;
  int status = 0;
  char chunk[4096];
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 5) > 0 && read(terminal, chunk, sizeof chunk) <= 0) std::this_thread::sleep_for(1ms);
  }
  close(terminal);
}

// Launches on a pseudo-terminal of the benchmark's own, without tmux or a
// shell: from the fork to the first page's last text row arriving, the
// title keys typed ahead. tmux's own start of a pane (a fork of its server,
// the pane's set-up) and its handling of the output vary by more than the
// programs differ; this is what each program itself takes.
double bareLaunchMilliseconds(const Program& p, const std::string& folder) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  std::vector<char*> args = argumentsOf(p.command);
  const std::string keys = keyBytes(p);
  int terminal = -1;
  const auto start = Clock::now();
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    if (chdir(folder.c_str()) == 0) execvp(args[0], args.data());
    _exit(127);
  }
  double shown = -1;
  if (keys.empty() || write(terminal, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size())) {
    const std::string lastRow = lineText(24);
    std::string seen;
    char chunk[65536];
    pollfd ready{terminal, POLLIN, 0};
    while (shown < 0 && poll(&ready, 1, 10000) > 0) {
      const ssize_t n = read(terminal, chunk, sizeof chunk);
      if (n <= 0) break;
      seen.append(chunk, static_cast<size_t>(n));
      if (seen.find(lastRow) != std::string::npos) shown = millisecondsBetween(start, Clock::now());
    }
  }
  endOnTerminal(pid, terminal);
  if (shown < 0) throw std::runtime_error(p.name + " never showed its first page on a bare terminal");
  return shown;
}

// Launches on a bare terminal in a round, for each program.
constexpr int BareLaunches = 9;

long residentPeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  return utime + stime;
}

// Ends the program in the pane.
void quit(Tmux& tmux, const Program& p) {
  tmux.sendKeys("q");
  auto deadline = Clock::now() + 10s;
  while (!tmux.paneDead()) {
    if (Clock::now() > deadline) throw std::runtime_error(p.name + " did not quit");
    std::this_thread::sleep_for(5ms);
  }
}

// The benchmark's helper that starts a program with its keys typed ahead.
const std::string& typedAheadProgram() {
  static const std::string path =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "qv_typed_ahead").string();
  return path;
}

// When the helper started the program: steady_clock is CLOCK_MONOTONIC, as
// the helper's time is.
Clock::time_point startedAt(const std::string& startedFile) {
  std::ifstream in(startedFile);
  long long nanoseconds = 0;
  if (!(in >> nanoseconds)) throw std::runtime_error("the program's start was not noted");
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds)));
}

// Starts the program, its title keys waiting for it as on the bare
// terminal, and times it from its start to its first text page, which it
// then lets finish drawing. tmux's own start of the pane comes before and
// is not timed.
void launch(Tmux& tmux, const Program& p, const std::string& folder, int lineCount, Sample& out,
            std::chrono::milliseconds timeout = 20s) {
  const std::string startedFile = tmux.folder() + "/started";
  std::filesystem::remove(startedFile);
  std::vector<std::string> words = {typedAheadProgram(), startedFile, std::to_string(keyBytes(p).size())};
  words.insert(words.end(), p.command.begin(), p.command.end());
  tmux.launch(folder, words, p.titleKeys);
  auto shown = tmux.waitFor([&](const Tmux::Screen& s) { return pageFrom(s, 1, lineCount); }, timeout);
  out.launch.push_back(millisecondsBetween(startedAt(startedFile), shown));
  tmux.settle();
}

// Launches of each program in a round besides its session's first.
constexpr int ExtraLaunches = 8;

// One session of a program: launch, End and Home a few times, a search,
// memory, idle CPU, quit.
void runSession(Tmux& tmux, const Program& p, const std::string& folder, int lineCount, int idleSeconds,
                Sample& out) {
  const int lastTop = std::max(1, lineCount - 23);
  launch(tmux, p, folder, lineCount, out);
  pid_t pid = tmux.panePid();

  for (int i = 0; i < 3; ++i) {
    auto sent = Clock::now();
    tmux.sendKeys(p.endKey);
    auto done = tmux.waitFor([&](const Tmux::Screen& s) { return pageFrom(s, lastTop, lineCount); });
    out.end.push_back(millisecondsBetween(sent, done));
    tmux.settle();
    tmux.sendKeys(p.homeKey);
    tmux.waitFor([&](const Tmux::Screen& s) { return pageFrom(s, 1, lineCount); });
    tmux.settle();
  }

  tmux.sendKeys(p.searchKey);
  tmux.waitFor([&](const Tmux::Screen& s) { return s[24].rfind(p.searchPrompt, 0) == 0; });
  tmux.sendKeys(std::string("-l ") + SearchWord);
  tmux.waitFor([&](const Tmux::Screen& s) { return s[24].find(SearchWord) != std::string::npos; });
  tmux.settle(10ms);
  auto sent = Clock::now();
  tmux.sendKeys("Enter");
  const std::string last = lineText(lineCount);
  auto found = tmux.waitFor([&](const Tmux::Screen& s) {
    if (s[24].rfind(p.searchPrompt, 0) == 0) return false;
    for (int r = 1; r <= 24; ++r)
      if (rowStarts(s, r, last)) return true;
    return false;
  });
  out.search.push_back(millisecondsBetween(sent, found));
  tmux.settle();
  out.rssMb.push_back(static_cast<double>(residentPeakKb(pid)) / 1024.0);

  if (idleSeconds > 0) {
    long before = cpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    long after = cpuTicks(pid);
    out.idle.push_back(100.0 * static_cast<double>(after - before) /
                       (static_cast<double>(sysconf(_SC_CLK_TCK)) * idleSeconds));
  }
  quit(tmux, p);
}

// The programs of a round in turn, starting with the one whose turn it is.
std::vector<const Program*> inTurn(const std::vector<Program>& programs, int round) {
  std::vector<const Program*> order;
  for (size_t k = 0; k < programs.size(); ++k)
    order.push_back(&programs[(k + static_cast<size_t>(round)) % programs.size()]);
  return order;
}

// More launches, for a steadier figure: a launch is over in milliseconds.
// The programs take turns launch by launch in one server, so that a spell
// of other work on the machine falls on all of them alike. tmux 3.3a's
// server now and then crashes on, or garbles, the output of a pane
// respawned after a program has run in it: the launch is dropped and the
// turns go on in a new server (a session's first launch, on a new server,
// is the one that must succeed).
void launchInTurns(const std::vector<const Program*>& order, const std::string& folder, int lineCount,
                   std::map<std::string, Sample>& samples) {
  auto tmux = std::make_unique<Tmux>();
  int failures = 0;
  for (int i = 0; i < ExtraLaunches; ++i) {
    for (const Program* p : order) {
      try {
        // A garbled screen never passes: a few seconds tell it from a slow start.
        launch(*tmux, *p, folder, lineCount, samples[p->name], 3s);
        quit(*tmux, *p);
      } catch (const std::runtime_error& failed) {
        std::fprintf(stderr, "qv_side_by_side: %s; %s has a launch fewer this round\n", failed.what(),
                     p->name.c_str());
        if (++failures == 3) return;
        // The old server goes first: the new one takes the same folder.
        tmux.reset();
        tmux = std::make_unique<Tmux>();
      }
    }
  }
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string figure(const std::vector<double>& v, const char* unit, int decimals) {
  if (v.empty()) return "-";
  auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  char text[96];
  std::snprintf(text, sizeof text, "%.*f %s (%.*f-%.*f)", decimals, median(v), unit, decimals, *lo, decimals, *hi);
  return text;
}

std::string ratio(double a, double b) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", b > 0 ? a / b : 0.0);
  return text;
}

struct Options {
  std::string qvview, qvgen;
  std::vector<int> lines = {1000, 8000, 32767};
  int rounds = 9;
  int idleSeconds = 5;
  // less in every column: how far apart the benchmark puts equal programs.
  bool control = false;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--control") {
      o.control = true;
      --i;
      continue;
    }
    if (i + 1 == argc) throw std::runtime_error(key + " needs a value");
    std::string value = argv[i + 1];
    if (key == "--qvview") o.qvview = value;
    else if (key == "--qvgen") o.qvgen = value;
    else if (key == "--rounds") o.rounds = std::max(1, std::atoi(value.c_str()));
    else if (key == "--idle-seconds") o.idleSeconds = std::max(0, std::atoi(value.c_str()));
    else if (key == "--lines") {
      o.lines.clear();
      std::istringstream in(value);
      for (std::string n; std::getline(in, n, ',');) o.lines.push_back(std::atoi(n.c_str()));
    } else {
      throw std::runtime_error("unknown option " + key);
    }
  }
  if (o.qvview.empty() || o.qvgen.empty()) throw std::runtime_error("--qvview and --qvgen name the programs");
  o.qvview = std::filesystem::absolute(o.qvview);
  o.qvgen = std::filesystem::absolute(o.qvgen);
  // Told now, not after a pane that never shows a page.
  for (const std::string& program : {o.qvview, o.qvgen})
    if (access(program.c_str(), X_OK) != 0) throw std::runtime_error("cannot run " + program);
  return o;
}

void printTable(int lineCount, const std::string& textFile, int rounds, std::map<std::string, Sample>& s,
                const std::vector<double>& grep) {
  double megabytes = static_cast<double>(std::filesystem::file_size(textFile)) / 1e6;
  std::printf("\n%d lines of %d characters (%.2f MB), 80 x 25 in tmux, %d rounds interleaved; median (min-max)\n\n",
              lineCount, LineWidth, megabytes, rounds);
  std::printf("| measure | qvview | qvgen | less | ratio to less (qvview, qvgen) |\n|---|---|---|---|---|\n");
  Sample& v = s["qvview"];
  Sample& g = s["qvgen"];
  Sample& l = s["less"];
  auto row = [&](const char* name, std::vector<double> Sample::*m, const char* unit, int decimals,
                 const char* lessNote, std::string extra) {
    std::printf("| %s | %s | %s | %s%s | %s, %s%s |\n", name, figure(v.*m, unit, decimals).c_str(),
                figure(g.*m, unit, decimals).c_str(), figure(l.*m, unit, decimals).c_str(), lessNote,
                ratio(median(v.*m), median(l.*m)).c_str(), ratio(median(g.*m), median(l.*m)).c_str(),
                extra.c_str());
  };
  row("launch: the program's start to its first text page (title typed ahead)", &Sample::launch, "ms", 2,
      " (`less FILE`)", "");
  row("the same launch on a bare terminal: fork to the first page, no tmux", &Sample::bareLaunch, "ms", 2,
      " (`less FILE`)", "");
  row("End to the last page visible", &Sample::end, "ms", 2, " (G)", "");
  double grepMedian = median(grep);
  row("search for a word on the last line, key to match page", &Sample::search, "ms", 2, " (/word)",
      "; grep -n -i -F (whole process) " + figure(grep, "ms", 2) + ": " + ratio(median(v.search), grepMedian) +
          "x, " + ratio(median(g.search), grepMedian) + "x grep");
  row("peak resident memory after End, Home and a search", &Sample::rssMb, "MB", 2, "", "");
  if (!v.idle.empty()) {
    std::printf("| idle CPU over the wait | %.2f %% | %.2f %% | %.2f %% | - |\n", median(v.idle), median(g.idle),
                median(l.idle));
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options o = parse(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    // Ahead of other work on the machine where allowed; every program
    // measured inherits the same priority through the tmux server.
    setpriority(PRIO_PROCESS, 0, -10);
    setenv("TERM", "tmux-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QUILLVANE_MOUSE", "off", 1);
    setenv("LESSHISTFILE", "-", 1);
    unsetenv("LESS");
    unsetenv("LESSOPEN");
    unsetenv("LESSCLOSE");
    std::string work = std::filesystem::temp_directory_path() / ("qvbench-texts-" + std::to_string(getpid()));
    const Program less = {"less", {"less", "TEXT.TXT"}, "", "G", "g", "/", "/"};
    std::vector<Program> programs = {
        {"qvview", {o.qvview, "TEXT"}, "y y", "End", "Home", "s", "Word or phrase to search for"},
        {"qvgen", {o.qvgen, "TEXT"}, "n y", "End", "Home", "s", "Word or phrase to search for"},
        less,
    };
    if (o.control) {
      for (int k = 0; k < 2; ++k) {
        const std::string name = programs[static_cast<size_t>(k)].name;
        programs[static_cast<size_t>(k)] = less;
        programs[static_cast<size_t>(k)].name = name;
      }
      std::printf("Control run: less in the qvview and qvgen columns too.\n");
    }
    for (int lineCount : o.lines) {
      std::string folder = work + "/" + std::to_string(lineCount);
      std::string textFile = writeDocument(folder, lineCount);
      std::map<std::string, Sample> samples;
      std::vector<double> grep;
      for (int round = 0; round < o.rounds; ++round) {
        // Each round starts with the next program, so that none always
        // comes first, after the greps, or last.
        const std::vector<const Program*> order = inTurn(programs, round);
        for (const Program* next : order) {
          const Program& p = *next;
          // A server of its own for each session: nothing one program left
          // behind in tmux reaches the next.
          for (int attempt = 1;; ++attempt) {
            Sample sample;
            try {
              Tmux tmux;
              runSession(tmux, p, folder, lineCount, round == 0 ? o.idleSeconds : 0, sample);
            } catch (const std::runtime_error& failed) {
              // tmux 3.3a's server can crash or stall under load; a program
              // that fails every time still ends the run.
              if (attempt == 3) throw;
              std::fprintf(stderr, "qv_side_by_side: %s; running the session again\n", failed.what());
              continue;
            }
            Sample& all = samples[p.name];
            for (auto m : {&Sample::launch, &Sample::end, &Sample::search, &Sample::rssMb, &Sample::idle})
              (all.*m).insert((all.*m).end(), (sample.*m).begin(), (sample.*m).end());
            break;
          }
        }
        launchInTurns(order, folder, lineCount, samples);
        for (int i = 0; i < BareLaunches; ++i) {
          for (const Program* p : order) {
            samples[p->name].bareLaunch.push_back(bareLaunchMilliseconds(*p, folder));
            std::this_thread::sleep_for(10ms);
          }
        }
        for (int i = 0; i < 3; ++i) grep.push_back(processMilliseconds({"grep", "-n", "-i", "-F", SearchWord, textFile}));
      }
      printTable(lineCount, textFile, o.rounds, samples, grep);
    }
    std::filesystem::remove_all(work);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qv_side_by_side: %s\n", e.what());
    return 1;
  }
}
