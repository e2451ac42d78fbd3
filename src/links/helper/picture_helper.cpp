#include "links/helper/picture_helper.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

extern char** environ;

PictureHelper::PictureHelper(std::string program) : program_(std::move(program)) {}

PictureHelper::~PictureHelper() { stop(); }

std::string PictureHelper::besideProgram() {
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  // Never a name looked up in the current folder, which is the document's.
  if (length <= 0) return {};
  std::string folder(self, static_cast<std::size_t>(length));
  folder.erase(folder.rfind('/') + 1);
  const std::string beside = folder + "qvpictures";
  if (::access(beside.c_str(), X_OK) == 0) return beside;
  return folder + "../lib/quillvane/qvpictures";
}

bool PictureHelper::start() {
  if (program_.empty() || program_[0] != '/') return false;
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  // The helper reads and answers on its standard input and output; its
  // errors go where the program's go.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  // Whatever signals the program holds back at the moment, the helper
  // takes them all, so that it can always be stopped.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char* argv[] = {const_cast<char*>(program_.c_str()), nullptr};
  const int spawned = posix_spawn(&pid_, program_.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (spawned != 0) {
    pid_ = -1;
    ::close(ends[0]);
    return false;
  }
  socket_ = ends[0];
  return true;
}

void PictureHelper::stop() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  // A helper that has failed an answer may be stuck in the library.
  if (pid_ > 0) ::kill(pid_, SIGTERM);
  while (pid_ > 0 && ::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

bool PictureHelper::exchange(PictureMessage kind, const std::string& request, std::string& answer) {
  PictureMessage answered;
  return sendMessage(socket_, kind, request) && receiveMessage(socket_, answered, answer) && answered == kind;
}

bool PictureHelper::ask(PictureMessage kind, const std::string& request, std::string& answer) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (socket_ < 0 && !start()) return false;
    if (exchange(kind, request, answer)) return true;
    stop();
  }
  return false;
}
