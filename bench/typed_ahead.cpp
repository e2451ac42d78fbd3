// Starts a program with its first keys already waiting on the terminal, as
// if typed ahead, and notes when it started. tmux types the keys it is sent
// for a pane only after the pane's program has started, so a program would
// as often as not look for them before they come, and draw the screen they
// were meant to skip.
//
//   qv_typed_ahead STARTED-FILE KEY-COUNT PROGRAM [ARGUMENT...]
//
// Waits (five seconds at most) until KEY-COUNT bytes of input wait, writes
// the CLOCK_MONOTONIC time in nanoseconds to STARTED-FILE, then runs PROGRAM
// in its place.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Bytes typed and not yet read. In canonical mode a line not yet ended does
// not count, so the mode is left while waiting and put back as it was, the
// bytes kept.
void waitForKeys(int count) {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios waiting = saved;
  waiting.c_lflag &= static_cast<tcflag_t>(~ICANON);
  waiting.c_cc[VMIN] = 1;
  waiting.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &waiting);
  for (int waited = 0; waited < 5000; ++waited) {
    int waitingBytes = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waitingBytes) != 0 || waitingBytes >= count) break;
    // Until the first comes, and then a millisecond at a time for the rest.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(waitingBytes == 0 ? &input : nullptr, waitingBytes == 0 ? 1 : 0, 1);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: qv_typed_ahead STARTED-FILE KEY-COUNT PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int keys = std::atoi(argv[2]);
  if (keys > 0) waitForKeys(keys);
  // Opened first, so that the time is the last thing before the program.
  const int started = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string time = std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
  if (started < 0 || write(started, time.data(), time.size()) != static_cast<ssize_t>(time.size())) {
    std::perror("qv_typed_ahead: cannot note the start");
    return 126;
  }
  execvp(argv[3], argv + 3);
  std::perror(argv[3]);
  return 127;
}
