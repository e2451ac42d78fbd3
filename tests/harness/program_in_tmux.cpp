/*
 * Runs a program through a shell line in a tmux pane, then drives it by sending keys and waiting
 * for text on the screen, with /proc used to follow its process. One of the start methods must
 * come first, as they create the session the other helpers use.
 */
#include "harness/program_in_tmux.h"

#include <fstream>
#include <string>
#include <thread>

void ProgramInTmux::SetUp() {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
}

void ProgramInTmux::start(const std::string& arguments, const std::string& environment) {
  startAs("", arguments, environment);
}

void ProgramInTmux::startDetached(const std::string& arguments) { startAs("setsid ", arguments, ""); }

void ProgramInTmux::startAs(const std::string& launcher, const std::string& arguments, const std::string& environment) {
  // The caller's entries come after the usual ones because env lets the later of two settings win.
  // The launcher follows them, so env runs it and it runs the program. The sleep keeps the pane
  // alive long enough for the EXIT line to be read.
  session = std::make_unique<TmuxSession>(
      "cd '" + dir.path() + "' && env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 "
      "QUILLVANE_MOUSE=off " + environment + " " + launcher + program_ + " " + arguments + "; echo EXIT=$?; sleep 60");
}

void ProgramInTmux::passTitle(const std::string& colourMonitor) {
  ASSERT_TRUE(session->waitForText("Do you have a color monitor (Y/N)?"));
  session->sendKey(colourMonitor);
  ASSERT_TRUE(session->waitForText("Is this OK (Y/N)?"));
  session->sendKey("y");
}

void ProgramInTmux::keys(const std::string& key, int times) {
  for (int i = 0; i < times; ++i) session->sendKey(key);
}

bool ProgramInTmux::rowOneIs(const std::string& text) {
  return session->waitFor(
      [&](const TmuxSession::Screen& s) { return s.rowText(1).rfind(text, 0) == 0; });
}

void ProgramInTmux::expectExit(int status) {
  EXPECT_TRUE(session->waitForText("EXIT=" + std::to_string(status))) << session->capture().text();
}

pid_t ProgramInTmux::programPid() {
  const pid_t shell = session->panePid();
  const std::string children = "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children";
  std::ifstream in(children);
  pid_t child = -1;
  // Covers both a file that cannot be opened and an empty list; otherwise the first child listed
  // is taken.
  if (!(in >> child)) return -1;
  return child;
}

bool ProgramInTmux::processEnds(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The state follows the command's name, which ends in ") ".
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // Searches from the end because the command's name may itself hold a bracket and a space.
    const auto name = stat.rfind(") ");
    // A stat file that cannot be read means the process is gone. Z is a process that has ended but
    // has not yet been collected by its parent.
    if (!in || name == std::string::npos || stat.compare(name + 2, 1, "Z") == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
