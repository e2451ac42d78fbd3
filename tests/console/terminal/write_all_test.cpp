#include "console/terminal/write_all.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// A child left the terminal non-blocking: a picture larger than the
// terminal's buffer arrives whole all the same. The reader starts only once
// the buffer is full, so that the writer surely meets it full.
TEST(WriteAllTest, WaitsWhileANonBlockingDescriptorIsFull) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
  const int capacity = fcntl(ends[1], F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  std::string sent(static_cast<size_t>(capacity) * 8, '\0');
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>('a' + i % 26);

  std::atomic<bool> written{false};
  std::string received;
  std::thread reader([&] {
    int queued = 0;
    while (!written && ioctl(ends[0], FIONREAD, &queued) == 0 && queued < capacity) std::this_thread::yield();
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
  });
  writeAll(ends[1], sent);
  written = true;
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_TRUE(received == sent);
}

}  // namespace
