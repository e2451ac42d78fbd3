/*
 * Runs a program to its end in a session of its own, with empty input and its two output streams
 * sent to temporary files that are read back afterwards. With files in place of pipes, a large
 * output cannot fill up and block the child while this side sits in waitpid.
 */
#include "harness/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string readAndRemove(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ::unlink(path.c_str());
  return bytes.str();
}

std::string temporaryFile() {
  std::string path = "/tmp/qv-run-XXXXXX";
  // Replaces the Xs in the string itself, so path then holds the real name. The descriptor is
  // closed because the child opens the file by name.
  const int fd = ::mkstemp(path.data());
  if (fd >= 0) ::close(fd);
  return path;
}

}  // namespace

ProgramRun runWithoutTerminal(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
  const std::string outPath = temporaryFile();
  const std::string errPath = temporaryFile();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A new session starts without a controlling terminal, so the program cannot reach the one the
  // tests run in through /dev/tty.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must not be changed or grown until the
  // spawn is done.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The first of two entries of one name is the one a program sees.
  std::vector<std::string> settings = environment;
  for (char** e = environ; *e != nullptr; ++e) settings.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& s : settings) envp.push_back(s.data());
  envp.push_back(nullptr);

  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) == 0) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so it is taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal, like a failed spawn, leaves the status at its initial value.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  run.out = readAndRemove(outPath);
  run.err = readAndRemove(errPath);
  return run;
}
