/*
 * Runs one command line through a shell while the screen is set aside. run() flushes the session,
 * suspends the screen and holds interrupts before it starts the child, waits for it, then releases
 * the interrupts, resumes the screen and repaints it all, since the child may have written
 * anywhere. Only a failure to start is reported; the child's own exit status is dropped.
 */
#include "console/terminal/terminal_interpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "console/terminal/terminal_signals.h"
#include "document/error_code.h"

extern char** environ;

namespace {

// Starts the child with the signals a shell expects at their defaults.
int spawn(const std::string& interpreter, const std::string& commandLine, pid_t* pid) {
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return ENOMEM;
  sigset_t defaults;
  sigemptyset(&defaults);
  // Signals ignored in this process would stay ignored in the child, and the signal mask is
  // inherited as well, so both are set explicitly.
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU})
    sigaddset(&defaults, sig);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noMask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::string dashC = "-c";
  char* argv[] = {const_cast<char*>(interpreter.c_str()), dashC.data(), const_cast<char*>(commandLine.c_str()),
                  nullptr};
  // The error number is the return value, not errno; a name without a slash is looked up in PATH.
  int error = posix_spawnp(pid, interpreter.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

void waitFor(pid_t pid) {
  int status = 0;
  // A caught signal can interrupt the wait; taking it up again keeps run() from resuming the
  // screen while the child still uses the terminal.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string TerminalInterpreter::interpreterFor(const char* comspec) {
  // An empty setting names no program: treat it as unset.
  if (comspec == nullptr || *comspec == '\0') return "/bin/sh";
  return comspec;
}

int TerminalInterpreter::run(const std::string& commandLine) {
  std::string interpreter = interpreterFor(std::getenv("COMSPEC"));
  session_.flush();
  session_.screen.suspend();
  terminal_signals::holdInterrupts(true);
  pid_t pid = 0;
  int error = spawn(interpreter, commandLine, &pid);
  if (error == 0) waitFor(pid);
  terminal_signals::holdInterrupts(false);
  session_.screen.resume();
  session_.repaintAll();
  session_.flush();
  if (error == 0) return ErrorCode::None;
  return error == ENOMEM || error == EAGAIN ? ErrorCode::OutOfMemory : ErrorCode::IllegalFunctionCall;
}
