/*
 * Runs an xterm on a virtual X server so that tests can send it keys and take pictures of it. The
 * constructor looks for the tools, starts Xvfb on a free display number and waits until it
 * answers, leaving why_ unset only if all of that worked. startXterm must come before key and
 * resizeXterm, since it finds the window and puts the pointer over it. Helpers run through the
 * shell with DISPLAY set.
 */
#include "harness/x_display.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool onPath(const char* program) {
  std::string check = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(check.c_str()) == 0;
}

// Runs a program with arguments through the shell in a process of its own.
pid_t spawn(const std::string& commandLine) {
  pid_t pid = fork();
  if (pid == 0) {
    // A process group of its own lets end() signal the program together with whatever it started
    // in that group.
    setpgid(0, 0);
    // The exec replaces the shell, so the pid returned is the program's own and waitpid reports on
    // it directly.
    execl("/bin/sh", "sh", "-c", ("exec " + commandLine).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void end(pid_t pid) {
  // Covers a failed fork and a process never started; kill with a negated 0 would signal the
  // test's own group.
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  // Allows about a second (50 times 20 ms) for a normal exit before SIGKILL.
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(20ms);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

XDisplay::XDisplay() {
  for (const char* program : {"Xvfb", "xterm", "xwd", "xdotool"})
    if (!onPath(program)) {
      why_ = std::string(program) + " is not installed (scripts/setup.sh installs it)";
      return;
    }
  // A display number nobody uses, from the process id so parallel tests differ.
  for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
    // Numbers fall in 100 to 899. Process 1234 tries 534 first, then 541.
    int number = 100 + (getpid() + attempt * 7) % 800;
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    struct stat st;
    // Either file marks the number as taken, even if it was only left behind.
    if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) continue;
    std::string name = ":" + std::to_string(number);
    server_ = spawn("Xvfb " + name + " -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1");
    for (int i = 0; i < 100; ++i) {
      if (stat(socket.c_str(), &st) == 0) {
        display_ = name;
        break;
      }
      if (waitpid(server_, nullptr, WNOHANG) == server_) {
        // The server has ended and been reaped, so -1 keeps end() from signalling its old pid.
        server_ = -1;
        break;
      }
      std::this_thread::sleep_for(50ms);
    }
    if (display_.empty()) {
      end(server_);
      server_ = -1;
    }
  }
  if (display_.empty()) {
    why_ = "no virtual X server could be started";
    return;
  }
  // The server takes connections a little after making its socket.
  for (int i = 0; i < 50; ++i) {
    if (std::system(("DISPLAY=" + display_ + " xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0) return;
    std::this_thread::sleep_for(50ms);
  }
  why_ = "the virtual X server does not answer";
}

XDisplay::~XDisplay() {
  end(xterm_);
  end(server_);
}

std::string XDisplay::run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(("DISPLAY=" + display_ + " " + command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  // Reading by length keeps the zero bytes that a binary dump from xwd contains.
  pclose(pipe);
  return out;
}

bool XDisplay::startXterm(const std::string& options, const std::string& command) {
  std::string quoted = "'";
  // A single quote cannot appear inside single quotes, so each one closes the quoting, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  xterm_ = spawn("env DISPLAY=" + display_ + " xterm " + options + " -e sh -c " + quoted + " >/dev/null 2>&1");
  for (int i = 0; i < 100; ++i) {
    std::string found = run("xdotool search --onlyvisible --class xterm");
    if (!found.empty()) {
      // The search may list several windows, one per line; the first is used.
      window_ = found.substr(0, found.find('\n'));
      // Without a window manager keys go to the window under the pointer.
      run("xdotool mousemove 20 20");
      return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

void XDisplay::key(const std::string& name) { run("xdotool key " + name); }

void XDisplay::resizeXterm(int width, int height) {
  run("xdotool windowsize " + window_ + " " + std::to_string(width) + " " + std::to_string(height));
}

XwdImage XDisplay::screenshot() {
  XwdImage image;
  readXwd(run("xwd -root -silent"), &image);
  return image;
}

// WNOHANG makes waitpid return 0 while the child still runs, without blocking.
bool XDisplay::xtermRunning() { return xterm_ > 0 && waitpid(xterm_, nullptr, WNOHANG) == 0; }
