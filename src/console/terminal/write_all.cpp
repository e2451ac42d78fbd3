/*
 * Repeats write on what is left of the view until it is empty or an error ends the loop.
 */
#include "console/terminal/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // revents starts at 0, so after an interrupted poll the write is simply tried again.
      pollfd out{fd, POLLOUT, 0};
      if (poll(&out, 1, -1) < 0 && errno != EINTR) break;
      // A terminal that hung up never takes the rest.
      if (out.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
      continue;
    }
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}
