#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "harness/temp_dir.h"
#include "harness/tmux_session.h"

// One of the programs run for real in tmux at 80 by 25, in a temporary
// directory of its own; the shell prints the exit status after it so that a
// test can read it.
class ProgramInTmux : public ::testing::Test {
 protected:
  explicit ProgramInTmux(std::string program) : program_(std::move(program)) {}

  void SetUp() override;

  // Starts the program with these arguments (the mouse left to tmux);
  // environment entries given ("TERM=dumb") replace the usual ones.
  void start(const std::string& arguments = "", const std::string& environment = "");
  // Starts the program as start() does, but in a session of its own without
  // a controlling terminal, as setsid runs it: the end of the terminal
  // reaches it only through its input, never as a hang-up signal.
  void startDetached(const std::string& arguments = "");
  // Answers the colour monitor question, then "Is this OK" with Y.
  void passTitle(const std::string& colourMonitor);
  void keys(const std::string& key, int times = 1);
  // Waits until row 1 of the pane begins with the text.
  bool rowOneIs(const std::string& text);
  // Expects the shell to report this exit status.
  void expectExit(int status);
  // The program's process (the child of the pane's shell); -1 when none.
  pid_t programPid();
  // Waits until the process has ended (gone or a zombie); false after the
  // timeout.
  static bool processEnds(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(15));

  TempDir dir;
  std::unique_ptr<TmuxSession> session;

 private:
  void startAs(const std::string& launcher, const std::string& arguments, const std::string& environment);

  std::string program_;
};
