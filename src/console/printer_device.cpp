#include "console/printer_device.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "console/cp437_unicode.h"
#include "document/error_code.h"

extern char** environ;

namespace {

// Starts one spooler reading the pipe, the job named by the title given
// with its option; its output goes nowhere.
int spawnSpooler(const char* name, const char* titleOption, const std::string& title, int input, pid_t* pid) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(name), const_cast<char*>(titleOption), const_cast<char*>(title.c_str()),
                  nullptr};
  int error = posix_spawnp(pid, name, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// A parent may have started the program with SIGCHLD ignored, which throws
// away the status of every child: a refused job would count as printed.
void keepChildStatuses() {
  struct sigaction current {};
  sigaction(SIGCHLD, nullptr, &current);
  const bool ignored = !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
  if (ignored || (current.sa_flags & SA_NOCLDWAIT)) signal(SIGCHLD, SIG_DFL);
}

int openErrorCode(int error) {
  switch (error) {
    case ENOENT: return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorCode::PermissionDenied;
    case ENOSPC: return ErrorCode::DiskFull;
    default: return ErrorCode::DeviceUnavailable;
  }
}

}  // namespace

PrinterDevice::~PrinterDevice() { close(); }

int PrinterDevice::open(const std::string& title) {
  close();
  // A spooler that stops reading must give a write error, not end the program.
  signal(SIGPIPE, SIG_IGN);
  const char* path = std::getenv("QUILLVANE_PRINTER");
  if (path != nullptr && *path != '\0') return openFile(path);
  return openSpooler(title);
}

int PrinterDevice::openFile(const char* path) {
  // A pipe that nobody reads is a printer that is not there: without
  // O_NONBLOCK the open would wait for a reader, past any key.
  fd_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) return openErrorCode(errno);
  // The pages are then written as to any file, each write waiting its turn.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return ErrorCode::None;
}

int PrinterDevice::openSpooler(const std::string& title) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return ErrorCode::DeviceUnavailable;
  keepChildStatuses();
  int error = spawnSpooler("lp", "-t", title, ends[0], &spooler_);
  if (error != 0) error = spawnSpooler("lpr", "-J", title, ends[0], &spooler_);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    spooler_ = -1;
    return ErrorCode::DeviceUnavailable;
  }
  fd_ = ends[1];
  return ErrorCode::None;
}

int PrinterDevice::write(std::string_view bytes) {
  if (fd_ < 0) return ErrorCode::BadFileNumber;
  if (spooler_ > 0 && !utf8Text_) return writeAll(Cp437Unicode::table().toUtf8(bytes, "\r\n\f"));
  return writeAll(bytes);
}

int PrinterDevice::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EPIPE ? ErrorCode::DeviceFault : ErrorCode::DeviceIoError;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return ErrorCode::None;
}

int PrinterDevice::close() {
  int result = ErrorCode::None;
  if (fd_ >= 0 && ::close(fd_) != 0 && spooler_ < 0) result = ErrorCode::DeviceIoError;
  fd_ = -1;
  if (spooler_ > 0) {
    int status = 0;
    pid_t waited = 0;
    while ((waited = waitpid(spooler_, &status, 0)) < 0 && errno == EINTR) {
    }
    // A status that cannot be had is no proof that the job was taken.
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) result = ErrorCode::DeviceFault;
    spooler_ = -1;
  }
  return result;
}
