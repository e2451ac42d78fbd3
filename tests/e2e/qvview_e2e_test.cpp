// qvview end to end: the real program in tmux at 80 by 25.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>

#include "harness/program_in_tmux.h"

namespace {

// Answers the title questions with yes to the colour monitor.
class QvviewTest : public ProgramInTmux {
 protected:
  QvviewTest() : ProgramInTmux(QV_QVVIEW) {}
  void passTitle() { ProgramInTmux::passTitle("y"); }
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

TEST_F(QvviewTest, ADumbTerminalIsRefusedBeforeTheTitle) {
  start("", "TERM=dumb");
  expectExit(1);
  std::string screen = session->capture().text();
  EXPECT_NE(screen.find("qvview: the terminal type dumb cannot place the cursor"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Presenting"), std::string::npos) << screen;
}

TEST_F(QvviewTest, EscAtTheFileNamePromptAtStartUpEndsTheProgram) {
  dir.write("ONE.TXT", "One\r\n");
  dir.write("ONE.QVF", "ONE.TXT\r\n1\r\n0\r\n");
  dir.write("TWO.QVF", "ONE.TXT\r\n1\r\n0\r\n");
  start();
  passTitle();
  ASSERT_TRUE(session->waitForText("File name?"));
  keys("Escape");
  expectExit(0);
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

// A left click on a cell, in the form of mouse report the program asked for.
void click(TmuxSession& session, int column, int row) {
  const bool sgr = session.format("#{mouse_sgr_flag}") == "1";
  for (bool press : {true, false}) {
    if (sgr) {
      session.sendBytes("\033[<0;" + std::to_string(column) + ";" + std::to_string(row) + (press ? "M" : "m"));
      continue;
    }
    std::string r = "\033[M";
    r.push_back(static_cast<char>(32 + (press ? 0 : 3)));
    r.push_back(static_cast<char>(32 + column));
    r.push_back(static_cast<char>(32 + row));
    session.sendBytes(r);
  }
}

TEST_F(QvviewTest, TheUtf8ExampleFollowsLinksAmongWideCharactersAndGoesBack) {
  for (const char* name : {"WORLD.TXT", "WORLD.QVF"})
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/examples/" + name, dir.path() + "/" + name);
  start("WORLD.QVF", "QUILLVANE_MOUSE=on");  // the mouse to the program
  passTitle();
  ASSERT_TRUE(rowOneIs("Quillvane reads UTF-8"));
  ASSERT_TRUE(session->waitFor([](const TmuxSession::Screen& page) {
    return page.rowText(3).rfind("Contents: Fran\xC3\xA7" "ais", 0) == 0 &&
           page.rowText(15).find("\xE7\x9B\xAE") != std::string::npos;  // a wide character shown
  })) << session->capture().text();
  click(*session, 40, 3);  // the Japanese heading's link, a wide word
  ASSERT_TRUE(rowOneIs("\xE6\x97\xA5"));
  click(*session, 24, 2);  // the right half of the first wide character of the back link
  ASSERT_TRUE(rowOneIs("Contents:"));
  click(*session, 50, 1);  // the Greek link, after the wide characters of the row
  ASSERT_TRUE(rowOneIs("\xCE\x95\xCE\xBB\xCE\xBB"));
  keys("b");
  ASSERT_TRUE(rowOneIs("Contents:"));
  keys("b");
  ASSERT_TRUE(rowOneIs("\xE6\x97\xA5"));
  keys("q");
  expectExit(0);
}

TEST_F(QvviewTest, CtrlCEndsTheReaderAtOnce) {
  dir.write("STORY.TXT", numberedLines(30));
  dir.write("STORY.QVF", "STORY.TXT\r\n30\r\n0\r\n");
  start("story");
  passTitle();
  ASSERT_TRUE(rowOneIs("Line 1"));
  session->sendKey("C-c");
  // Killed by the interrupt, the program takes its shell with it (which
  // would otherwise print the status it ended with).
  ASSERT_TRUE(session->waitFor([&](const TmuxSession::Screen&) { return session->paneDead(); }));
  EXPECT_EQ(session->capture().text().find("EXIT="), std::string::npos);
  EXPECT_EQ(session->format("#{alternate_on}"), "0");
}

// Without a controlling terminal no hang-up signal comes when the terminal
// goes: the input's end is the hang-up, at a page and at a question alike.
TEST_F(QvviewTest, TheEndOfTheTerminalWithoutAHangUpSignalEndsTheReader) {
  dir.write("ONE.TXT", "One\r\n");
  dir.write("ONE.QVF", "ONE.TXT\r\n1\r\n0\r\n");
  for (const bool atPage : {false, true}) {
    startDetached("one");
    if (atPage) {
      passTitle();
      ASSERT_TRUE(rowOneIs("One"));
    } else {
      ASSERT_TRUE(session->waitForText("Do you have a color monitor (Y/N)?"));
    }
    const pid_t pid = programPid();
    ASSERT_GT(pid, 0);
    session.reset();
    EXPECT_TRUE(processEnds(pid)) << (atPage ? "at the page" : "at the title");
  }
}

TEST_F(QvviewTest, TabToALinkOnTheNextPageThenJumpBackAndForward) {
  std::string text = "top of the text\r\n";
  for (int n = 2; n <= 100; ++n) text += (n == 30 ? std::string("the far link here") : "Line " + std::to_string(n)) + "\r\n";
  dir.write("FAR.TXT", text);
  // One link: line 30, columns 5 to 12, to line 80.
  dir.write("FAR.QVF", "FAR.TXT\r\n100\r\n1\r\n30\r\n5\r\n12\r\n79\r\n");
  start("far");
  passTitle();
  ASSERT_TRUE(rowOneIs("top of the text"));
  keys("Tab");
  ASSERT_TRUE(rowOneIs("the far link here"));
  keys("j");
  ASSERT_TRUE(rowOneIs("Line 80"));
  keys("b");
  ASSERT_TRUE(rowOneIs("the far link here"));
  keys("f");
  ASSERT_TRUE(rowOneIs("Line 80"));
  keys("BTab");
  ASSERT_TRUE(rowOneIs("the far link here")) << "Shift-Tab back to the link above the page";
  keys("q");
  expectExit(0);
}

TEST_F(QvviewTest, APngPictureIsShownAndLeftWithAKey) {
  ASSERT_EQ(std::system((std::string(QV_MAKE_PICTURE) + " '" + dir.path() + "/VIEW.PNG'").c_str()), 0);
  dir.write("PIC.TXT", "look at view.png here\r\nsecond line\r\n");
  dir.write("PIC.QVF", "PIC.TXT\r\n2\r\n1\r\n1\r\n9\r\n16\r\n1\r\n");
  start("pic");
  passTitle();
  ASSERT_TRUE(rowOneIs("look at view.png"));
  keys("Right", 9);
  keys("j");
  // The picture stands in coloured symbols where the text was.
  ASSERT_TRUE(session->waitFor([](const TmuxSession::Screen& s) {
    return s.text().find("look at") == std::string::npos && s.text().find("picture") == std::string::npos &&
           s.text().find("not found") == std::string::npos &&
           s.cell(12, 40).background.kind != TmuxSession::Colour::Kind::Default;
  })) << session->capture().text();
  keys("x");
  ASSERT_TRUE(rowOneIs("look at view.png"));
  keys("q");
  expectExit(0);
}

// The reader run from an interactive shell, which stops it at Ctrl+Z and
// brings it back with fg; its first line is no link, so J there shows a
// message with the cursor hidden.
class CtrlZTest : public QvviewTest {
 protected:
  void SetUp() override {
    QvviewTest::SetUp();
    if (IsSkipped()) return;
    dir.write("STORY.TXT", "no link here\r\n" + numberedLines(30));
    dir.write("STORY.QVF", "STORY.TXT\r\n31\r\n1\r\n3\r\n1\r\n4\r\n0\r\n");
  }
  void startFromAShell(const std::string& term, const std::string& arguments = "story",
                       const std::string& firstRow = "no link here") {
    session = std::make_unique<TmuxSession>("cd '" + dir.path() + "' && env TERM=" + term +
                                            " LANG=C.UTF-8 LC_ALL=C.UTF-8 QUILLVANE_MOUSE=off PS1='$ ' "
                                            "bash --norc --noprofile -i");
    ASSERT_TRUE(session->waitForText("$"));
    shellLine(std::string(QV_QVVIEW) + " " + arguments);
    passTitle();
    ASSERT_TRUE(rowOneIs(firstRow));
  }
  void shellLine(const std::string& line) { session->sendBytes(line + "\r"); }
  bool shellHasTheTerminal() {
    return session->waitFor([](const TmuxSession::Screen& s) { return s.text().find("Stopped") != std::string::npos; });
  }
};

TEST_F(CtrlZTest, HandsOverAVisibleCursorThoughTheProgramHadHiddenIt) {
  startFromAShell("tmux-256color");
  keys("j");
  ASSERT_TRUE(session->waitForText("The cursor is not on a link word."));
  ASSERT_EQ(session->format("#{cursor_flag}"), "0");
  keys("C-z");
  ASSERT_TRUE(shellHasTheTerminal());
  EXPECT_EQ(session->format("#{cursor_flag}"), "1");
  shellLine("fg");
}

TEST_F(CtrlZTest, OnTheOnlyScreenLeavesNoStatusRowUnderTheShell) {
  startFromAShell("linux");
  ASSERT_TRUE(session->waitForText(Legend));
  keys("C-z");
  ASSERT_TRUE(shellHasTheTerminal());
  EXPECT_EQ(session->capture().text().find("PgUp Home"), std::string::npos);
  shellLine("fg");
}

TEST_F(CtrlZTest, EveryFgShowsThePageAgain) {
  startFromAShell("tmux-256color");
  for (int round = 1; round <= 3; ++round) {
    keys("C-z");
    ASSERT_TRUE(shellHasTheTerminal()) << "round " << round;
    session->sendBytes("clear\r");
    ASSERT_TRUE(session->waitFor([](const TmuxSession::Screen& s) { return s.text().find("Stopped") == std::string::npos; }));
    shellLine("fg");
    ASSERT_TRUE(rowOneIs("no link here")) << "round " << round;
    EXPECT_EQ(session->capture().rowText(25).find(Legend), 1u) << "round " << round;
  }
}

// However the reader was stopped, fg gives it back its keys, one by one and
// unechoed, and pasted text is still no keys, though the shell has set its
// own modes meanwhile.
TEST_F(CtrlZTest, AfterAnyStopFgGivesBackTheKeysAndTheirModes) {
  for (const bool fromOutside : {false, true}) {
    startFromAShell("tmux-256color");
    if (fromOutside) ASSERT_EQ(::kill(programPid(), SIGSTOP), 0);
    else keys("C-z");
    ASSERT_TRUE(shellHasTheTerminal());
    shellLine("fg");
    // The page shown again over the shell's lines: the reader has the
    // terminal back.
    ASSERT_TRUE(session->waitFor([](const TmuxSession::Screen& s) {
      return s.text().find("Stopped") == std::string::npos && s.rowText(1).rfind("no link here", 0) == 0;
    }));
    session->paste("q");
    keys("PgDn");
    EXPECT_TRUE(rowOneIs("Line 7")) << (fromOutside ? "SIGSTOP" : "Ctrl+Z");
  }
}

// A stop while a program link runs stops the program with it; fg gives the
// terminal back to the program, as the shell had it, not to the reader.
TEST_F(CtrlZTest, AProgramStoppedAndBroughtBackKeepsTheTerminal) {
  dir.write("ask.bat", "printf 'child> '; read answer; echo \"got $answer\" > OUT.TXT\n");
  dir.write("ASK.TXT", "ASK.BAT\r\nnext\r\n");
  dir.write("ASK.QVF", "ASK.TXT\r\n2\r\n1\r\n1\r\n1\r\n7\r\n0\r\n");
  startFromAShell("tmux-256color", "--run-programs ask", "ASK.BAT");
  keys("j");
  ASSERT_TRUE(session->waitForText("child> "));
  keys("C-z");
  ASSERT_TRUE(shellHasTheTerminal());
  shellLine("fg");
  // The shell names the job as it brings it back.
  ASSERT_TRUE(session->waitFor([](const TmuxSession::Screen& s) {
    const std::string text = s.text();
    const auto fg = text.find("$ fg");
    return fg != std::string::npos && text.find("ask", fg) != std::string::npos;
  }));
  session->sendBytes("yes\r");
  ASSERT_TRUE(session->waitFor([&](const TmuxSession::Screen&) { return dir.exists("OUT.TXT"); }));
  EXPECT_EQ(dir.read("OUT.TXT"), "got yes\n");
  ASSERT_TRUE(rowOneIs("ASK.BAT"));
}

}  // namespace
