// Both programs' command lines, run for real without a terminal.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <string>
#include <utility>
#include <vector>

#include "harness/program_in_tmux.h"
#include "harness/run_program.h"
#include "harness/temp_dir.h"
#include "screen/program_options.h"

namespace {

// Counts the lines of a text.
int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(OptionsWithoutTerminal, OutputThatCannotBeWrittenIsNoSuccess) {
  const std::pair<const char*, const char*> runs[] = {{QV_QVVIEW, "--help"}, {QV_QVGEN, "--version"}};
  for (const auto& [program, option] : runs) {
    // The shell takes redirections from left to right: 2>&1 first sends standard error into
    // popen's pipe, then >/dev/full turns standard output alone to the device on which writes fail
    // for want of space. Swapped, both would go to /dev/full and err would stay empty.
    const std::string command = std::string("'") + program + "' " + option + " 2>&1 >/dev/full";
    std::FILE* run = popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string err;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, run) != nullptr) err += chunk;
    const int status = pclose(run);
    // pclose gives a wait status, not an exit code, and WEXITSTATUS means something only after a
    // normal exit, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 1) << command;
    EXPECT_NE(err.find("cannot write to standard output"), std::string::npos) << command << "\n" << err;
  }
}

TEST(OptionsWithoutTerminal, EveryOptionEndsWithItsExitStatus) {
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    int status;
    int outLines;  // -1: any number of lines, at least one
    int errLines;
  };
  const Case cases[] = {
      {QV_QVVIEW, {"--version"}, 0, 1, 0},
      {QV_QVVIEW, {"-V", "STORY"}, 0, 1, 0},
      {QV_QVGEN, {"--version"}, 0, 1, 0},
      {QV_QVVIEW, {"--help"}, 0, -1, 0},
      {QV_QVGEN, {"-h"}, 0, -1, 0},
      {QV_QVVIEW, {"--frob"}, 2, 0, 1},
      {QV_QVGEN, {"-q"}, 2, 0, 1},
      {QV_QVGEN, {"--new"}, 2, 0, 1},
      {QV_QVGEN, {"--check"}, 2, 0, 1},
      {QV_QVVIEW, {"--colour", "--mono", "STORY"}, 2, 0, 1},
      {QV_QVGEN, {"--mono", "--colour"}, 2, 0, 1},
      {QV_QVGEN, {"--check", "NOTHERE"}, 2, 0, 1},
  };
  // No file is written here, so NOTHERE and STORY name nothing in the directory.
  TempDir dir;
  for (const Case& c : cases) {
    const ProgramRun run = runWithoutTerminal(c.program, c.arguments);
    const std::string what = std::string(c.program) + " " + c.arguments.front();
    EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
    // A negative count marks the two help texts, whose length may change: more than 10 lines is
    // enough. The other rows need their count exactly.
    if (c.outLines < 0)
      EXPECT_GT(lines(run.out), 10) << what;
    else
      EXPECT_EQ(lines(run.out), c.outLines) << what << "\n" << run.out;
    EXPECT_EQ(lines(run.err), c.errLines) << what << "\n" << run.err;
    // Five of the seven rows with status 2 must point the user to --help. The two that begin with
    // --check are left out, the bare option as well as the one with NOTHERE.
    if (c.errLines == 1 && c.status == 2 && c.arguments.front() != "--check") {
      EXPECT_NE(run.err.find("--help"), std::string::npos) << what;
    }
  }
  // The number after the program's name is fixed here; the one in brackets follows
  // projectVersion().
  EXPECT_EQ(runWithoutTerminal(QV_QVVIEW, {"--version"}).out, "qvview 4.1 (Quillvane " + projectVersion() + ")\n");
  EXPECT_EQ(runWithoutTerminal(QV_QVGEN, {"-V"}).out, "qvgen 4.0 (Quillvane " + projectVersion() + ")\n");
}

TEST(OptionsWithoutTerminal, TheCheckerRunsWithoutTerminalOverTheSampleTourInADirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  for (const char* name : {"TOUR.TXT", "TOUR.QVF", "PATTERN.PCX", "PATTERN.PNG", "HELLO.BAT"})
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/examples/" + name, dir / ("sub/" + std::string(name)));
  // The argument has neither the case nor the ending of TOUR.QVF; the program finds the index all
  // the same and reports it below under its real name.
  ProgramRun run = runWithoutTerminal(QV_QVGEN, {"--check", "sub/tour"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out + run.err, "");
  // An empty file, not a missing one: the picture is still found, so the report is about its
  // content.
  dir.write("sub/PATTERN.PCX", "");
  run = runWithoutTerminal(QV_QVGEN, {"--check", "sub/tour"});
  EXPECT_EQ(run.status, 1);
  // rfind from position 0 can match only at the start, so this asks for a prefix.
  EXPECT_EQ(run.out.rfind("sub/TOUR.QVF: link ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("): picture PATTERN.PCX is empty\n"), std::string::npos) << run.out;
}

class ColourOptionInTmux : public ProgramInTmux {
 protected:
  ColourOptionInTmux() : ProgramInTmux(QV_QVVIEW) {}
};

TEST_F(ColourOptionInTmux, TheFirstPageFollowsTheTitleWithoutAQuestion) {
  dir.write("STORY.TXT", "the first line\r\n" + numberedLines(30));
  dir.write("STORY.QVF", "STORY.TXT\r\n31\r\n0\r\n");
  start("--mono story");
  // No passTitle before this: with --mono the page must come up without a key sent.
  ASSERT_TRUE(rowOneIs("the first line")) << session->capture().text();
  EXPECT_EQ(session->capture().text().find("(Y/N)"), std::string::npos);
  keys("q");
  expectExit(0);
}

class NewOptionInTmux : public ProgramInTmux {
 protected:
  NewOptionInTmux() : ProgramInTmux(QV_QVGEN) {}
};

TEST_F(NewOptionInTmux, BeginsTheDocumentOverTheTextAndSavesItsIndex) {
  dir.write("NOTES.TXT", "a new text\r\n" + numberedLines(5));
  start("--colour --new NOTES.TXT");
  ASSERT_TRUE(rowOneIs("a new text")) << session->capture().text();
  keys("d");
  keys("q");
  expectExit(0);
  // No index was there before: the 6 is the 1 + 5 lines of the text, the 0 says that no link was
  // made.
  EXPECT_EQ(dir.read("NOTES.QVF"), "NOTES.TXT\r\n6\r\n0\r\n");
}

}  // namespace
