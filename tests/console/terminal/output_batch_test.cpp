/*
 * Checks OutputBatch against a real pipe in the terminal's place: bytes written between hold() and
 * release() must stay back until release, while bytes written outside such a pair pass straight
 * through. The tests write with put() and look at the other end with arrived(), which drains the
 * pipe and so also clears it for the next check.
 */
#include "console/terminal/output_batch.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <string>

namespace {

// What has arrived at the read end of a pipe, without waiting.
std::string arrived(int fd) {
  std::string out;
  pollfd p{fd, POLLIN, 0};
  // The zero timeout ends the loop on an empty pipe, where a bare read would block as long as the
  // write end is open.
  while (poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

// Writes to the descriptor under the stream, past stdio's buffer, so an unflushed FILE cannot pass
// for a held update.
void put(const OutputBatch& batch, const std::string& text) {
  ASSERT_EQ(write(fileno(batch.stream()), text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

class OutputBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(terminal), 0);
    // Room for a whole large update, which arrives before anything reads it.
    ASSERT_GE(fcntl(terminal[1], F_SETPIPE_SZ, 1 << 20), 1 << 17);
  }
  void TearDown() override {
    close(terminal[0]);
    close(terminal[1]);
  }
  int terminal[2] = {-1, -1};
};

TEST_F(OutputBatchTest, HeldWritesArriveTogetherAtRelease) {
  OutputBatch batch(terminal[1]);
  put(batch, "before ");
  EXPECT_EQ(arrived(terminal[0]), "before ") << "nothing is held outside an update";
  batch.hold();
  put(batch, "row one, ");
  put(batch, "row two");
  EXPECT_EQ(arrived(terminal[0]), "");
  batch.release();
  EXPECT_EQ(arrived(terminal[0]), "row one, row two");
  put(batch, " after");
  EXPECT_EQ(arrived(terminal[0]), " after");
}

TEST_F(OutputBatchTest, EachUpdateStartsEmptyAndALargeOneIsWhole) {
  OutputBatch batch(terminal[1]);
  batch.hold();
  put(batch, "first");
  batch.release();
  EXPECT_EQ(arrived(terminal[0]), "first");
  const std::string large(40000, 'x');
  batch.hold();
  put(batch, large);
  batch.release();
  EXPECT_EQ(arrived(terminal[0]), large);
}

TEST_F(OutputBatchTest, AShorterUpdateAfterALongerOneBringsNothingOfIt) {
  OutputBatch batch(terminal[1]);
  // Long and short alternate so that leftovers of 3000 bytes would show behind the 2 that follow;
  // the empty update must send nothing.
  for (const std::string& text : {std::string(3000, 'a'), std::string("bb"), std::string(70000, 'c'),
                                  std::string("d"), std::string()}) {
    batch.hold();
    put(batch, text);
    batch.release();
    EXPECT_EQ(arrived(terminal[0]), text) << "after an update of " << text.size() << " bytes";
  }
}

}  // namespace
