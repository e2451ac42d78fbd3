#include "console/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace terminal_signals {
namespace {

constexpr int FatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Fixed storage: a signal handler may not allocate.
char resetBytes[512];
size_t resetLength = 0;
struct termios savedModes;
bool modesSaved = false;
int wakePipe[2] = {-1, -1};
struct sigaction cursesWinch;
bool installed = false;

void onFatal(int sig) {
  if (resetLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, resetBytes, resetLength);
    (void)ignored;
  }
  if (modesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  signal(sig, SIG_DFL);
  raise(sig);
}

void onWinch(int sig, siginfo_t* info, void* context) {
  int saved = errno;
  if (wakePipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(wakePipe[1], &b, 1);
    (void)ignored;
  }
  errno = saved;
  if (cursesWinch.sa_flags & SA_SIGINFO) {
    if (cursesWinch.sa_sigaction != nullptr) cursesWinch.sa_sigaction(sig, info, context);
  } else if (cursesWinch.sa_handler != SIG_DFL && cursesWinch.sa_handler != SIG_IGN) {
    cursesWinch.sa_handler(sig);
  }
}

void openWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) return;
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

bool saveModes() {
  modesSaved = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  return modesSaved;
}

void install(const std::string& resetSequence) {
  resetLength = std::min(resetSequence.size(), sizeof resetBytes);
  std::memcpy(resetBytes, resetSequence.data(), resetLength);
  openWakePipe();

  struct sigaction fatal {};
  fatal.sa_handler = onFatal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND;
  for (int sig : FatalSignals) sigaction(sig, &fatal, nullptr);

  struct sigaction winch {};
  winch.sa_sigaction = onWinch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_SIGINFO | SA_RESTART;
  sigaction(SIGWINCH, &winch, &cursesWinch);
  installed = true;
}

void uninstall() {
  if (!installed) return;
  for (int sig : FatalSignals) signal(sig, SIG_DFL);
  sigaction(SIGWINCH, &cursesWinch, nullptr);
  installed = false;
}

int wakeFd() { return wakePipe[0]; }

void drainWake() {
  char buffer[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void holdInterrupts(bool hold) {
  if (!installed) return;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  if (hold) {
    action.sa_handler = SIG_IGN;
  } else {
    action.sa_handler = onFatal;
    action.sa_flags = SA_RESETHAND;
  }
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGQUIT, &action, nullptr);
}

}  // namespace terminal_signals
