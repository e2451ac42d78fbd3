// qvview end to end: the real program in tmux at 80 by 25.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/temp_dir.h"
#include "harness/tmux_session.h"

namespace {

// Runs qvview in a temporary directory in tmux; the shell prints the exit
// status after it so that a test can read it.
class QvviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  void start(const std::string& arguments = "") {
    session = std::make_unique<TmuxSession>("cd '" + dir.path() +
                                            "' && env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 "
                                            "QUILLVANE_MOUSE=off " QV_QVVIEW " " + arguments +
                                            "; echo EXIT=$?; sleep 60");
  }

  // Answers the title questions: a colour monitor, the colours are OK.
  void passTitle() {
    ASSERT_TRUE(session->waitForText("Do you have a color monitor (Y/N)?"));
    session->sendKey("y");
    ASSERT_TRUE(session->waitForText("Is this OK (Y/N)?"));
    session->sendKey("y");
  }

  void keys(const std::string& key, int times = 1) {
    for (int i = 0; i < times; ++i) session->sendKey(key);
  }

  bool rowOneIs(const std::string& text) {
    return session->waitFor([&](const TmuxSession::Screen& s) { return s.rowText(1).rfind(text, 0) == 0; });
  }

  void expectExit(int status) {
    EXPECT_TRUE(session->waitForText("EXIT=" + std::to_string(status))) << session->capture().text();
  }

  TempDir dir;
  std::unique_ptr<TmuxSession> session;
};

const std::string Legend =
    "PgUp Home  <H>elp <L>oad <Q>uit <J>ump <B>acktrack <S>earch  <P>rint  End PgDn";

TEST_F(QvviewTest, TheTitleScreenStandsWhereItShould) {
  start();
  ASSERT_TRUE(session->waitForText("Do you have a color monitor (Y/N)?"));
  TmuxSession::Screen s = session->capture();
  EXPECT_EQ(s.rowText(1).find("Presenting"), 35u);
  EXPECT_EQ(s.rowText(3).find("╔═══════════╗"), 33u);
  EXPECT_EQ(s.rowText(4).find("║ Quillvane ║"), 33u);
  EXPECT_EQ(s.rowText(5).find("╚═══════════╝"), 33u);
  EXPECT_EQ(s.rowText(7).find("Version 4.1"), 34u);
  EXPECT_EQ(s.rowText(22).find("Do you have a color monitor (Y/N)?"), 23u);
  session->sendKey("y");
  ASSERT_TRUE(session->waitForText("Is this OK (Y/N)?"));
  session->sendKey("y");
  ASSERT_TRUE(session->waitForText("No Quillvane files found. Program Aborting."));
  expectExit(1);
}

TEST_F(QvviewTest, PageFollowALinkGoBackAndQuit) {
  dir.write("STORY.TXT", "see the target below\r\n" + numberedLines(100));
  dir.write("STORY.QVF", "STORY.TXT\r\n101\r\n1\r\n1\r\n9\r\n14\r\n29\r\n");
  start("story.txt");
  passTitle();
  ASSERT_TRUE(rowOneIs("see the target"));
  EXPECT_EQ(session->capture().rowText(25).find(Legend), 1u);
  keys("PageDown");
  ASSERT_TRUE(rowOneIs("Line 23"));
  keys("End");
  ASSERT_TRUE(rowOneIs("Line 77"));
  keys("Home");
  ASSERT_TRUE(rowOneIs("see the target"));
  keys("Right", 10);
  keys("j");
  ASSERT_TRUE(rowOneIs("Line 29"));
  keys("b");
  ASSERT_TRUE(rowOneIs("see the target"));
  keys("q");
  expectExit(0);
  EXPECT_EQ(session->capture().text().find("PgUp Home"), std::string::npos) << "the page is gone";
}

}  // namespace
