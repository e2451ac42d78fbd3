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
// The other signals that end a process by default, sent from outside (kill,
// timeout -s, a pipe's reader gone): caught only where they are left at
// their default, so that one the parent ignores stays ignored.
constexpr int OtherEndingSignals[] = {SIGPIPE,   SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM,
                                      SIGPROF,   SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP};
constexpr size_t OtherEndingCount = sizeof OtherEndingSignals / sizeof OtherEndingSignals[0];
bool otherEndingCaught[OtherEndingCount] = {};

// Fixed storage: a signal handler may not allocate.
char resetBytes[512];
size_t resetLength = 0;
struct termios savedModes;
bool modesSaved = false;
int wakePipe[2] = {-1, -1};
struct sigaction earlierWinch;
struct sigaction earlierCont;
// Written at Ctrl+Z before curses' own handling of the stop.
char suspendBytes[128];
size_t suspendLength = 0;
struct sigaction cursesStop;
bool stopHandled = false;
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t continuePending = 0;
bool installed = false;
// The stop signals noted instead of acted on (deferStops).
bool deferring = false;
volatile sig_atomic_t pendingStop = 0;
int takenEndSignal = 0;

void onFatal(int sig) {
  if (resetLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, resetBytes, resetLength);
    (void)ignored;
  }
  if (modesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  signal(sig, SIG_DFL);
  raise(sig);
}

void wake() {
  if (wakePipe[1] >= 0) {
    char b = 1;
    ssize_t ignored = write(wakePipe[1], &b, 1);
    (void)ignored;
  }
}

// Notes the signal for the program's next key read; the end of the terminal
// or of the system outranks an interrupt noted earlier.
void onStop(int sig) {
  int saved = errno;
  if (sig != SIGINT || pendingStop == 0) pendingStop = sig;
  wake();
  errno = saved;
}

void setHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

// SIGINT's handler when it is not held.
void takeInterruptsBack() {
  if (deferring) setHandler(SIGINT, onStop, SA_RESTART);
  else setHandler(SIGINT, onFatal, SA_RESETHAND);
}

void onWinch(int) {
  int saved = errno;
  resizePending = 1;
  wake();
  errno = saved;
}

// A stop that the program did not see coming (SIGSTOP, or SIGTSTP through
// curses) lets the shell set its own modes before fg.
void onContinue(int) {
  int saved = errno;
  continuePending = 1;
  resizePending = 1;
  wake();
  errno = saved;
}

// Curses ends its screens and stops the process, but it knows nothing of
// what the program's own painter has set on the terminal.
void onSuspend(int sig) {
  int saved = errno;
  if (suspendLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, suspendBytes, suspendLength);
    (void)ignored;
  }
  errno = saved;
  cursesStop.sa_handler(sig);
  // Back after fg: curses cleared the terminal as it took it again, and
  // only the program knows what was on it; the input wait hears of it as
  // of a resize.
  saved = errno;
  resizePending = 1;
  wake();
  errno = saved;
}

// SIGTSTP's handler: curses' own, behind the program's.
void takeStopsBack() {
  struct sigaction stop = cursesStop;
  stop.sa_handler = onSuspend;
  sigaction(SIGTSTP, &stop, nullptr);
}

// A parent may have started the program with signals held back; those it
// handles must reach it.
void unblockHandled() {
  sigset_t handled;
  sigemptyset(&handled);
  for (int sig : FatalSignals) sigaddset(&handled, sig);
  for (size_t i = 0; i < OtherEndingCount; ++i)
    if (otherEndingCaught[i]) sigaddset(&handled, OtherEndingSignals[i]);
  for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigaddset(&handled, sig);
  sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

void openWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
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
  for (size_t i = 0; i < OtherEndingCount; ++i) {
    struct sigaction earlier {};
    sigaction(OtherEndingSignals[i], nullptr, &earlier);
    otherEndingCaught[i] = !(earlier.sa_flags & SA_SIGINFO) && earlier.sa_handler == SIG_DFL;
    if (otherEndingCaught[i]) sigaction(OtherEndingSignals[i], &fatal, nullptr);
  }

  // The program follows resizes itself; curses, which only reads keys
  // here, is never told.
  struct sigaction winch {};
  winch.sa_handler = onWinch;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &earlierWinch);
  sigaction(SIGCONT, nullptr, &earlierCont);
  setHandler(SIGCONT, onContinue, SA_RESTART);

  // Only where curses stops the process itself: a stop that is ignored or
  // left to the system gives the terminal to nobody.
  sigaction(SIGTSTP, nullptr, &cursesStop);
  stopHandled = !(cursesStop.sa_flags & SA_SIGINFO) && cursesStop.sa_handler != SIG_DFL &&
                cursesStop.sa_handler != SIG_IGN;
  if (stopHandled) takeStopsBack();
  unblockHandled();
  installed = true;
}

void setSuspendSequence(const std::string& bytes) {
  // Not while a stop is being handled: its handler reads them. Before the
  // handler is in place (at start-up) there is none to hold off.
  const bool holdStops = stopHandled;
  sigset_t stop, old;
  if (holdStops) {
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_BLOCK, &stop, &old);
  }
  suspendLength = std::min(bytes.size(), sizeof suspendBytes);
  std::memcpy(suspendBytes, bytes.data(), suspendLength);
  if (holdStops) sigprocmask(SIG_SETMASK, &old, nullptr);
}

void uninstall() {
  if (!installed) return;
  deferring = false;
  for (int sig : FatalSignals) signal(sig, SIG_DFL);
  for (size_t i = 0; i < OtherEndingCount; ++i)
    if (otherEndingCaught[i]) signal(OtherEndingSignals[i], SIG_DFL);
  sigaction(SIGWINCH, &earlierWinch, nullptr);
  sigaction(SIGCONT, &earlierCont, nullptr);
  if (stopHandled) sigaction(SIGTSTP, &cursesStop, nullptr);
  stopHandled = false;
  installed = false;
}

void deferStops() {
  deferring = true;
  for (int sig : {SIGINT, SIGHUP, SIGTERM}) setHandler(sig, onStop, SA_RESTART);
}

std::optional<StopRequest::Kind> takeStop() {
  const int sig = pendingStop;
  if (sig == 0) return std::nullopt;
  pendingStop = 0;
  if (sig == SIGINT) return StopRequest::Kind::Interrupt;
  takenEndSignal = sig;
  return StopRequest::Kind::EndSignal;
}

void raiseTakenEndSignal() {
  if (takenEndSignal == 0) return;
  signal(takenEndSignal, SIG_DFL);
  raise(takenEndSignal);
}

bool endSignalTaken() { return takenEndSignal != 0; }

int wakeFd() { return wakePipe[0]; }

bool takeResize() {
  if (resizePending == 0) return false;
  resizePending = 0;
  return true;
}

bool takeContinue() {
  if (continuePending == 0) return false;
  continuePending = 0;
  return true;
}

void drainWake() {
  char buffer[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void hangUp() { raise(SIGHUP); }

void holdInterrupts(bool hold) {
  if (!installed) return;
  if (hold) {
    setHandler(SIGINT, SIG_IGN, 0);
    setHandler(SIGQUIT, SIG_IGN, 0);
    // A stop now stops the program with its child, touching nothing: the
    // terminal is the child's, in the modes the shell gives back at fg.
    if (stopHandled) setHandler(SIGTSTP, SIG_DFL, 0);
    // The terminal is taken back as the child ends, whatever stopped meanwhile.
    setHandler(SIGCONT, SIG_DFL, 0);
    return;
  }
  takeInterruptsBack();
  setHandler(SIGQUIT, onFatal, SA_RESETHAND);
  if (stopHandled) takeStopsBack();
  setHandler(SIGCONT, onContinue, SA_RESTART);
}

}  // namespace terminal_signals
