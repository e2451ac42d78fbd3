/*
 * Drives a program inside a private tmux server and reads its screen back as cells. Every
 * operation becomes one run of the tmux client through tmux() and runProgram, addressed to this
 * instance's socket and the session "main". Input goes in by sendKey, sendBytes or paste;
 * capture() fetches the pane with its escape sequences and parseCapture turns them into coloured
 * cells. The program reacts in its own time, so tests poll with waitFor after sending input rather
 * than capturing once.
 */
#include "harness/tmux_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Runs a program, collecting its standard output; standard error goes away.
// Without collecting, the output goes away too (a server that forks off
// would otherwise hold the pipe open for good).
std::string runProgram(const std::vector<std::string>& argv, int* exitStatus, bool collect = true) {
  int out[2];
  // Close-on-exec keeps both pipe ends out of the child; only the copy that dup2 makes on its
  // standard output survives the exec.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (collect) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which stay alive through the spawn.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end before reading, or the read below would never see the
  // end of the output.
  close(out[1]);
  std::string output;
  if (error == 0) {
    char buffer[4096];
    ssize_t n;
    // The output is drained before waitpid: a child with more to say than the pipe holds would
    // block, and waiting first would then never finish. An interrupted read is just repeated.
    while ((n = read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) output.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  // A program that could not be spawned reports 127, as a shell would, and one ended by a signal
  // reports 128. Callers only need to tell zero from the rest.
  int status = 127;
  if (error == 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  if (exitStatus != nullptr) *exitStatus = status;
  return output;
}

using Colour = TmuxSession::Colour;

// Applies one SGR sequence's parameters to a cell's state.
void applySgr(const std::vector<int>& params, TmuxSession::Cell& state) {
  // A sequence without parameters, ESC [ m, means a full reset, the same as parameter 0.
  if (params.empty()) {
    state = TmuxSession::Cell{};
    return;
  }
  for (size_t i = 0; i < params.size(); ++i) {
    int p = params[i];
    // Reads the colour after a 38 or 48 and moves i past its arguments. For 38;5;196;1 it stores
    // index 196 and leaves i at 2, so the loop goes on with the 1 for bold. Without the skip, the
    // 5 would be taken for blink.
    auto extended = [&](Colour& colour) {
      if (i + 2 < params.size() && params[i + 1] == 5) {
        colour = {Colour::Kind::Indexed, params[i + 2]};
        i += 2;
      } else if (i + 4 < params.size() && params[i + 1] == 2) {
        colour = {Colour::Kind::Rgb, params[i + 2] << 16 | params[i + 3] << 8 | params[i + 4]};
        i += 4;
      }
    };
    if (p == 0) {
      state = TmuxSession::Cell{};
    } else if (p == 1) {
      state.bold = true;
    } else if (p == 5) {
      state.blink = true;
    } else if (p == 7) {
      state.reverse = true;
    } else if (p == 22) {
      state.bold = false;
    } else if (p == 25) {
      state.blink = false;
    } else if (p == 27) {
      state.reverse = false;
    } else if (p >= 30 && p <= 37) {
      state.foreground = {Colour::Kind::Indexed, p - 30};
    } else if (p == 38) {
      extended(state.foreground);
    } else if (p == 39) {
      state.foreground = {};
    } else if (p >= 40 && p <= 47) {
      state.background = {Colour::Kind::Indexed, p - 40};
    } else if (p == 48) {
      extended(state.background);
    } else if (p == 49) {
      state.background = {};
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the eight plain ones, in indexes 8 to 15: 94 gives 12.
      state.foreground = {Colour::Kind::Indexed, p - 90 + 8};
    } else if (p >= 100 && p <= 107) {
      state.background = {Colour::Kind::Indexed, p - 100 + 8};
    }
  }
}

// The Unicode form of a character of the DEC line-drawing set, which a
// capture marks with shift out and shift in.
std::string lineDrawing(char c) {
  static const char* const Table[] = {
      "\u25C6", "\u2592", "\u2409", "\u240C", "\u240D", "\u240A", "\u00B0", "\u00B1",  // `abcdefg
      "\u2424", "\u240B", "\u2518", "\u2510", "\u250C", "\u2514", "\u253C", "\u23BA",  // hijklmno
      "\u23BB", "\u2500", "\u23BC", "\u23BD", "\u251C", "\u2524", "\u2534", "\u252C",  // pqrstuvw
      "\u2502", "\u2264", "\u2265", "\u03C0", "\u2260", "\u00A3", "\u00B7"};            // xyz{|}~
  // The table runs from '`' to '~' without gaps: 'q' is 17 places after '`' and gives the
  // horizontal line.
  if (c >= '`' && c <= '~') return Table[c - '`'];
  switch (c) {
    case '+': return "\u2192";
    case ',': return "\u2190";
    case '-': return "\u2191";
    case '.': return "\u2193";
    case '0': return "\u2588";
    default: return std::string(1, c);
  }
}

// Tells from the lead byte how many bytes a character takes: 0xE2 gives 3. A stray continuation
// byte counts as 1, so the parser always moves forward.
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

std::string TmuxSession::Screen::rowText(int r) const {
  std::string text;
  if (r < 1 || r > static_cast<int>(rows.size())) return text;
  for (const Cell& c : rows[r - 1]) text += c.text;
  return text;
}

TmuxSession::Cell TmuxSession::Screen::cell(int r, int c) const {
  if (r < 1 || r > static_cast<int>(rows.size())) return {};
  const auto& row = rows[r - 1];
  if (c < 1 || c > static_cast<int>(row.size())) return {};
  return row[c - 1];
}

std::string TmuxSession::Screen::text() const {
  std::string all;
  for (size_t r = 1; r <= rows.size(); ++r) all += rowText(static_cast<int>(r)) + "\n";
  return all;
}

TmuxSession::Screen TmuxSession::parseCapture(const std::string& output) {
  Screen screen;
  Cell state;  // the SGR state carries on across lines
  // The shift state also lasts across line ends, until a shift in turns it off.
  bool lineSet = false;
  std::vector<Cell> row;
  size_t i = 0;
  while (i < output.size()) {
    unsigned char ch = static_cast<unsigned char>(output[i]);
    if (ch == 0x0E || ch == 0x0F) {
      lineSet = ch == 0x0E;
      ++i;
    } else if (ch == '\n') {
      // An empty line is stored as an empty row, which keeps row numbers in step with the pane.
      screen.rows.push_back(row);
      row.clear();
      ++i;
    } else if (ch == 0x1B && i + 1 < output.size() && output[i + 1] == '[') {
      // The sequence ends at the first byte from 0x40 to 0x7E. Only those ending in 'm' change the
      // state; others are skipped whole.
      size_t end = i + 2;
      while (end < output.size() && !(output[end] >= 0x40 && output[end] <= 0x7E)) ++end;
      if (end < output.size() && output[end] == 'm') {
        std::vector<int> params;
        std::string body = output.substr(i + 2, end - i - 2);
        size_t start = 0;
        // Allowing start to equal the size makes an empty last parameter count as 0: "1;" gives 1
        // and 0. An empty body gives no parameters at all, which applySgr takes as a reset.
        while (!body.empty() && start <= body.size()) {
          size_t sep = body.find_first_of(";:", start);
          if (sep == std::string::npos) sep = body.size();
          params.push_back(sep > start ? std::atoi(body.substr(start, sep - start).c_str()) : 0);
          start = sep + 1;
        }
        applySgr(params, state);
      }
      i = end + 1;
    } else {
      size_t n = utf8Length(ch);
      Cell c = state;
      // Shifted-in line drawing applies to single-byte characters only; a multi-byte one is
      // already Unicode.
      c.text = lineSet && n == 1 ? lineDrawing(output[i]) : output.substr(i, n);
      row.push_back(c);
      i += n;
    }
  }
  // Keeps a last line that has no newline after it.
  if (!row.empty()) screen.rows.push_back(row);
  return screen;
}

bool TmuxSession::available() {
  int status = 0;
  runProgram({"tmux", "-V"}, &status);
  return status == 0;
}

TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
  char pattern[] = "/tmp/qv-tmux-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for tmux");
  folder_ = pattern;
  socket_ = folder_ + "/socket";
  // The config is read when the server starts, so it has to be written before new-session. It sets
  // remain-on-exit so that a finished program's screen can still be captured.
  std::string config = folder_ + "/tmux.conf";
  std::ofstream(config) << "set -g status off\n"
                        << "set -g default-size " << columns << "x" << rows << "\n"
                        << "set -g remain-on-exit on\n"
                        << "set -g escape-time 0\n"
                        << "set -g default-terminal tmux-256color\n";
  int status = 0;
  tmux({"-f", config, "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-s",
        "main", command},
       &status, false);
  if (status != 0) throw std::runtime_error("tmux could not start a session");
}

TmuxSession::~TmuxSession() {
  tmux({"kill-session", "-t", "main"}, nullptr, false);
  tmux({"kill-server"}, nullptr, false);
  // The socket and config file go first because rmdir removes only an empty folder.
  unlink(socket_.c_str());
  unlink((folder_ + "/tmux.conf").c_str());
  rmdir(folder_.c_str());
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments, int* exitStatus, bool collect) {
  // The own socket keeps these commands away from any tmux server the user is running; -u makes
  // tmux treat the output as UTF-8.
  std::vector<std::string> argv = {"tmux", "-u", "-S", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProgram(argv, exitStatus, collect);
}

void TmuxSession::sendKey(const std::string& key) { tmux({"send-keys", "-t", "main", key}); }

void TmuxSession::sendBytes(const std::string& bytes) {
  std::vector<std::string> argv = {"send-keys", "-t", "main", "-H"};
  static const char Hex[] = "0123456789abcdef";
  // With -H each argument is one byte in hex, so ESC becomes "1b". The loop variable is unsigned
  // to keep bytes from 0x80 up from giving a negative index.
  for (unsigned char b : bytes) argv.push_back(std::string{Hex[b >> 4], Hex[b & 15]});
  tmux(argv);
}

void TmuxSession::paste(const std::string& text) {
  // The "--" lets the text begin with a dash without being read as an option. The paste then
  // deletes the buffer with -d.
  tmux({"set-buffer", "-b", "pasted", "--", text});
  tmux({"paste-buffer", "-p", "-d", "-b", "pasted", "-t", "main"});
}

TmuxSession::Screen TmuxSession::capture() {
  // -N keeps trailing blanks, so cells that show only a background colour are captured too.
  return parseCapture(tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"}));
}

bool TmuxSession::waitFor(const std::function<bool(const Screen&)>& test, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Screen screen = capture();
    if (test(screen)) return true;
    // The deadline is checked after the test, so even a zero timeout looks at the screen once.
    if (std::chrono::steady_clock::now() >= deadline) {
      reportTimeout(screen);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// A wait that runs out says why on standard error: tmux's server can die
// under load, which no program fault explains.
void TmuxSession::reportTimeout(const Screen& last) {
  int status = 0;
  // This question comes first because the pane can only be asked about while the server answers.
  tmux({"has-session", "-t", "main"}, &status, false);
  if (status != 0) {
    std::fprintf(stderr, "tmux session: the wait ran out because the tmux server is gone\n");
    return;
  }
  std::fprintf(stderr, "tmux session: the wait ran out (pane %s); the screen was:\n%s",
               paneDead() ? "dead" : "alive", last.text().c_str());
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds timeout) {
  // Rows are joined by newlines, so a text that wraps onto the next row is not found.
  return waitFor([&](const Screen& s) { return s.text().find(text) != std::string::npos; }, timeout);
}

std::string TmuxSession::format(const std::string& text) {
  // The line end tmux prints must go, or comparisons such as the one in paneDead would never
  // match.
  std::string out = tmux({"display-message", "-p", "-t", "main", text});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void TmuxSession::resize(int columns, int rows) {
  tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

pid_t TmuxSession::panePid() { return static_cast<pid_t>(std::atoi(format("#{pane_pid}").c_str())); }

bool TmuxSession::paneDead() { return format("#{pane_dead}") == "1"; }
