// qvgen end to end: the real program in tmux at 80 by 25.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "harness/program_in_tmux.h"

namespace {

using namespace std::chrono_literals;

// Answers the title questions with no to the colour monitor.
class QvgenTest : public ProgramInTmux {
 protected:
  QvgenTest() : ProgramInTmux(QV_QVGEN) {}
  // Hides the base's passTitle, which takes the answer; unqualified, the call inside would find
  // only this one, which takes none.
  void passTitle() { ProgramInTmux::passTitle("n"); }
};

const std::string Legend =
    "PgUp Home <L>oad <D>isk <Q>uit <J>ump <B>ack <S>earch <M>ark <U>nmark End PgDn";

TEST_F(QvgenTest, EscAtTheFileNamePromptAfterAMistypedNameEndsTheProgram) {
  dir.write("ONE.TXT", "One\r\n");
  dir.write("ONE.QVF", "ONE.TXT\r\n1\r\n0\r\n");
  // Given in lower case and without an ending, the name is reported as NOTHERE.QVF.
  start("nothere");
  passTitle();
  ASSERT_TRUE(session->waitForText("File NOTHERE.QVF not found."));
  ASSERT_TRUE(session->waitForText("File name?"));
  keys("Escape");
  expectExit(0);
}

TEST_F(QvgenTest, TheTitleScreenStandsWhereItShould) {
  start();
  ASSERT_TRUE(session->waitForText("Do you have a color monitor (Y/N)?"));
  TmuxSession::Screen s = session->capture();
  // Rows count from 1, but find gives an offset from 0: 34 is the 35th column. Only spaces stand
  // before each text, so the offset in bytes is also the one in columns.
  EXPECT_EQ(s.rowText(1).find("Presenting"), 34u);
  EXPECT_EQ(s.rowText(3).find("╔═════════════════════╗"), 27u);
  EXPECT_EQ(s.rowText(4).find("║ Quillvane Generator ║"), 27u);
  EXPECT_EQ(s.rowText(5).find("╚═════════════════════╝"), 27u);
  EXPECT_EQ(s.rowText(7).find("Version 4.0"), 33u);
  EXPECT_EQ(s.rowText(22).find("Do you have a color monitor (Y/N)?"), 22u);
  // Cells count from 1 both ways: the box's edge at offset 27 is column 28, a space follows, and
  // the Q is column 30.
  TmuxSession::Cell box = s.cell(4, 30);
  EXPECT_EQ(box.text, "Q");
  EXPECT_EQ(box.foreground, (TmuxSession::Colour{TmuxSession::Colour::Kind::Indexed, 14}))
      << "light cyan";
  session->sendKey("n");
  ASSERT_TRUE(session->waitForText("Is this OK (Y/N)?"));
  EXPECT_EQ(session->capture().rowText(5).find("Normal text looks like this."), 26u);
}

TEST_F(QvgenTest, BeginADocumentOverATextAndSaveIt) {
  dir.write("NOTES.TXT", "first line\r\nsecond line\r\nthird line\r\n");
  start();
  passTitle();
  ASSERT_TRUE(session->waitForText("Is this a new file (Y/N)?"));
  session->sendKey("y");
  ASSERT_TRUE(session->waitForText("Files on disk are:"));
  ASSERT_TRUE(session->waitForText("File name?"));
  // The carriage return is the Enter that ends the name.
  session->sendBytes("NOTES.TXT\r");
  ASSERT_TRUE(rowOneIs("first line"));
  ASSERT_TRUE(session->waitForText(Legend));
  session->sendKey("d");
  session->sendKey("q");
  expectExit(0);
  // The index holds the text's name, its count of lines and its count of links, each ended by CR
  // LF.
  EXPECT_EQ(dir.read("NOTES.QVF"), "NOTES.TXT\r\n3\r\n0\r\n");
}

TEST_F(QvgenTest, PagingThroughAHundredLines) {
  dir.write("TEXT.TXT", numberedLines(100));
  dir.write("TEXT.QVF", "TEXT.TXT\r\n100\r\n0\r\n");
  start("text");
  passTitle();
  ASSERT_TRUE(rowOneIs("Line 1"));
  keys("PageDown");
  ASSERT_TRUE(rowOneIs("Line 24"));
  keys("PageDown", 2);
  ASSERT_TRUE(rowOneIs("Line 77"));
  EXPECT_EQ(session->capture().rowText(24).rfind("Line 100", 0), 0u);
  // With Ctrl the page moves by a single line, from 77 to 76.
  keys("C-PageUp");
  ASSERT_TRUE(rowOneIs("Line 76"));
  keys("Home");
  ASSERT_TRUE(rowOneIs("Line 1"));
  keys("End");
  ASSERT_TRUE(rowOneIs("Line 77"));
  keys("q");
  expectExit(0);
}

TEST_F(QvgenTest, MarkSaveQuitThenFollowAndGoBack) {
  // The extra first line shifts the others: "Line n" is line n + 1 of the text, and the index
  // counts 101.
  std::string text = "see the target below\r\n" + numberedLines(100);
  dir.write("STORY.TXT", text);
  dir.write("STORY.QVF", "STORY.TXT\r\n101\r\n0\r\n");
  start("story");
  passTitle();
  ASSERT_TRUE(rowOneIs("see the target"));
  keys("Right", 8);          // the cursor on "target"
  keys("m");
  ASSERT_TRUE(session->waitForText("Use cursor key to mark, then press ENTER."));
  // Five steps take the mark from column 9 to column 14, the last letter of "target".
  keys("Right", 5);
  keys("Enter");
  ASSERT_TRUE(session->waitForText("Move cursor to destination line and press <M>."));
  keys("PageDown");          // topLine 23: row 7 shows "Line 29" (line 30)
  ASSERT_TRUE(rowOneIs("Line 23"));
  keys("Down", 6);
  keys("m");
  ASSERT_TRUE(rowOneIs("see the target"));
  keys("d");
  keys("q");
  expectExit(0);
  EXPECT_EQ(dir.read("STORY.QVF"), "STORY.TXT\r\n101\r\n1\r\n1\r\n9\r\n14\r\n29\r\n");

  // The first session ends before the second starts, so the link can come only from the saved
  // index.
  session.reset();
  start("STORY.QVF");
  passTitle();
  ASSERT_TRUE(rowOneIs("see the target"));
  // This is column 11, in the middle of the link's 9 to 14: the cursor need not be on its first
  // letter.
  keys("Right", 10);
  keys("j");
  ASSERT_TRUE(rowOneIs("Line 29"));
  keys("b");
  ASSERT_TRUE(rowOneIs("see the target"));
  keys("q");
  expectExit(0);
}

TEST_F(QvgenTest, APictureLinkShowsTheGeneratedPattern) {
  ASSERT_EQ(std::system((std::string(QV_MAKE_PCX) + " '" + dir.path() + "/VIEW.PCX'").c_str()), 0);
  dir.write("PIC.TXT", "look at view.pcx here\r\n");
  dir.write("PIC.QVF", "PIC.TXT\r\n1\r\n1\r\n1\r\n9\r\n16\r\n5\r\n");
  start("pic");
  passTitle();
  ASSERT_TRUE(rowOneIs("look at view.pcx"));
  keys("Right", 9);
  keys("j");
  // The picture fills the pane with coloured symbols: the text is gone.
  ASSERT_TRUE(session->waitFor([](const TmuxSession::Screen& s) {
    // Both conditions are needed: the text would also be gone from a pane that is cleared but has
    // no picture yet, and the coloured cell near the middle shows that the picture has come.
    return s.text().find("look at") == std::string::npos &&
           s.cell(12, 40).background.kind != TmuxSession::Colour::Kind::Default;
  })) << session->capture().text();
  keys("x");
  ASSERT_TRUE(rowOneIs("look at view.pcx"));
  keys("q");
  expectExit(0);
}

TEST_F(QvgenTest, AProgramLinkRunsAScriptThatWritesAFile) {
  dir.write("run.bat", "echo ran > OUT.TXT\n");
  dir.write("PROG.TXT", "RUN.BAT\r\nnext\r\n");
  dir.write("PROG.QVF", "PROG.TXT\r\n2\r\n1\r\n1\r\n1\r\n7\r\n0\r\n");
  start("prog");
  passTitle();
  ASSERT_TRUE(rowOneIs("RUN.BAT"));
  keys("j");
  // The shell creates OUT.TXT before echo fills it, so at this point it may still be empty; its
  // content is read only after the page is back.
  ASSERT_TRUE(session->waitFor([&](const TmuxSession::Screen&) { return dir.exists("OUT.TXT"); }));
  ASSERT_TRUE(rowOneIs("RUN.BAT")) << "the page comes back after the program";
  EXPECT_EQ(dir.read("OUT.TXT"), "ran\n");
  keys("q");
  expectExit(0);
}

TEST_F(QvgenTest, AnAbnormalEndLeavesItsMessageReadable) {
  dir.write("LOST.QVF", "GONE.TXT\r\n10\r\n0\r\n");
  start("lost");
  passTitle();
  expectExit(1);
  TmuxSession::Screen pane = session->capture();
  std::string screen = pane.text();
  EXPECT_NE(screen.find("The file GONE.TXT specified by LOST.QVF"), std::string::npos) << screen;
  EXPECT_NE(screen.find("is missing. Program aborting."), std::string::npos) << screen;
  // Only rows that hold text are written again: none blank up to the exit.
  auto blank = [&](int r) { return pane.rowText(r).find_first_not_of(' ') == std::string::npos; };
  int first = 1;
  while (first <= 25 && blank(first)) ++first;
  // The row where the shell reports the exit status ends the message; the rows from first up to it
  // are the ones checked. If it is nowhere, exitRow becomes 26 and the assertion below fails.
  int exitRow = first;
  while (exitRow <= 25 && pane.rowText(exitRow).find("EXIT=1") == std::string::npos) ++exitRow;
  ASSERT_LE(exitRow, 25) << screen;
  for (int r = first; r < exitRow; ++r) EXPECT_FALSE(blank(r)) << "row " << r << "\n" << screen;
}

TEST_F(QvgenTest, PastedTextOnAPageIsDroppedAndAtTheSearchPromptTypedIn) {
  std::string text = numberedLines(100);
  text.replace(text.find("Line 60\r\n"), 7, "a needle here");
  dir.write("TEXT.TXT", text);
  dir.write("TEXT.QVF", "TEXT.TXT\r\n100\r\n0\r\n");
  start("TEXT.QVF");
  passTitle();
  ASSERT_TRUE(rowOneIs("Line 1"));
  ASSERT_TRUE(session->waitForText(Legend));
  // As keys, these pastes would quit the program or open a search; both must be dropped.
  session->paste("q");
  session->paste("S\nneedle\n");
  session->sendKey("s");
  ASSERT_TRUE(session->waitForText("Word or phrase to search for?"));
  // That nothing arrives can be shown only by waiting a while, so the wait is kept to 300 ms.
  EXPECT_FALSE(session->waitForText("needle", 300ms)) << "the earlier paste reached no prompt";
  // Were a line end taken as Enter, the search would start with "nee". The real Enter is sent
  // apart, below.
  session->paste("nee\ndle\n");
  ASSERT_TRUE(session->waitForText("search for? needle")) << "the paste is typed in, its line ends left out";
  session->sendKey("Enter");
  ASSERT_TRUE(rowOneIs("a needle here"));
  session->sendKey("q");
  expectExit(0);
}

TEST_F(QvgenTest, ADumbTerminalIsRefusedBeforeTheTitle) {
  start("", "TERM=dumb");
  expectExit(1);
  std::string screen = session->capture().text();
  EXPECT_NE(screen.find("qvgen: the terminal type dumb cannot place the cursor"), std::string::npos) << screen;
  // "Presenting" is the title's first row, so its absence shows that the title was not drawn.
  EXPECT_EQ(screen.find("Presenting"), std::string::npos) << screen;
}

// Links made and not saved: the link on line 1 is taken away with U.
class UnsavedLinksTest : public QvgenTest {
 protected:
  void SetUp() override {
    QvgenTest::SetUp();
    // A skip in the base's SetUp returns only from that function, so it has to be asked for here.
    if (IsSkipped()) return;
    dir.write("TEXT.TXT", numberedLines(30));
    dir.write("TEXT.QVF", Saved);
    // Saved long ago: whatever a run rescues is newer.
    std::filesystem::last_write_time(dir / "TEXT.QVF", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  void startWithUnsavedLinks(bool detached = false) {
    // Standard error goes to a file, which keeps the program's messages off the pane and lets a
    // test read them.
    if (detached) startDetached("text 2>ERR.LOG");
    else start("text 2>ERR.LOG");
    passTitle();
    ASSERT_TRUE(rowOneIs("Line 1"));
    keys("u");
    ASSERT_TRUE(session->waitForText(Legend));
  }
  static constexpr const char* Saved = "TEXT.TXT\r\n30\r\n2\r\n1\r\n1\r\n4\r\n9\r\n3\r\n1\r\n4\r\n0\r\n";
  static constexpr const char* Changed = "TEXT.TXT\r\n30\r\n1\r\n3\r\n1\r\n4\r\n0\r\n";
};

TEST_F(UnsavedLinksTest, CtrlCOffersTheUnsavedLinksAndEndsWithStatusZero) {
  startWithUnsavedLinks();
  keys("C-c");
  ASSERT_TRUE(session->waitForText("File has been changed since last save. Save modified file (Y/N)?"));
  keys("y");
  expectExit(0);
  EXPECT_EQ(dir.read("TEXT.QVF"), Changed);
}

TEST_F(UnsavedLinksTest, AHangUpRescuesTheLinksAndTheNextRunOffersThem) {
  startWithUnsavedLinks();
  const pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  // The signal goes to the program alone, so its shell lives on to report the status, 128 + 1 =
  // 129.
  ASSERT_EQ(::kill(pid, SIGHUP), 0);
  expectExit(128 + SIGHUP);
  // The rescue goes to a file of its own; the index is not overwritten without the user's answer.
  EXPECT_EQ(dir.read("TEXT.QVF"), Saved);
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), Changed);
  EXPECT_EQ(dir.read("ERR.LOG"), "qvgen: the unsaved links were written to " + (dir / ".TEXT.QVF.rescue") + "\n");

  session.reset();
  start("text");
  passTitle();
  ASSERT_TRUE(session->waitForText("Use the links rescued from an earlier run (Y/N)?"));
  EXPECT_EQ(session->capture().rowText(10).find("Use the links"), 15u);
  keys("y");
  ASSERT_TRUE(rowOneIs("Line 1"));
  // Links taken from the rescue count as unsaved, so quitting asks about them, and saving them
  // removes the rescue file.
  keys("q");
  ASSERT_TRUE(session->waitForText("File has been changed since last save."));
  keys("y");
  expectExit(0);
  EXPECT_EQ(dir.read("TEXT.QVF"), Changed);
  EXPECT_FALSE(dir.exists(".TEXT.QVF.rescue"));
}

// A program with no controlling terminal gets no hang-up signal when its
// terminal goes; the input's end is the hang-up.
TEST_F(UnsavedLinksTest, TheEndOfTheTerminalWithoutAHangUpSignalRescuesTheLinks) {
  startWithUnsavedLinks(true);
  const pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  // The process id had to be taken before this, while the session still existed. With the pane
  // gone no exit status can be read, so the test waits for the process to end.
  session.reset();
  EXPECT_TRUE(processEnds(pid));
  EXPECT_EQ(dir.read("TEXT.QVF"), Saved);
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), Changed);
}

TEST_F(UnsavedLinksTest, SigtermRescuesTheLinksAndGivesTheTerminalBack) {
  startWithUnsavedLinks();
  const pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  expectExit(128 + SIGTERM);
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), Changed);
  // tmux reports 0 once the program has left the alternate screen, which puts the shell's own
  // screen back.
  EXPECT_EQ(session->format("#{alternate_on}"), "0");
  // Only the program's own abnormal end has a message to leave readable.
  const std::string screen = session->capture().text();
  EXPECT_EQ(screen.find("Line 1"), std::string::npos) << screen;
}

TEST_F(QvgenTest, CtrlCAfterAProgramLinkStillActsAsQuit) {
  dir.write("run.bat", "echo ran > OUT.TXT\n");
  dir.write("PROG.TXT", "RUN.BAT\r\nnext\r\n");
  dir.write("PROG.QVF", "PROG.TXT\r\n2\r\n1\r\n1\r\n1\r\n7\r\n0\r\n");
  start("prog");
  passTitle();
  ASSERT_TRUE(rowOneIs("RUN.BAT"));
  keys("j");
  ASSERT_TRUE(session->waitFor([&](const TmuxSession::Screen&) { return dir.exists("OUT.TXT"); }));
  ASSERT_TRUE(rowOneIs("RUN.BAT"));
  // No link was changed, so quitting asks nothing and the status is 0; death by the interrupt
  // would give another.
  keys("C-c");
  expectExit(0);
}

}  // namespace
