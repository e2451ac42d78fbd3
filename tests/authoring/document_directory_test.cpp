// qvgen opening a document by a path from another directory, and beginning
// one over a text in a subdirectory.
#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/program_test.h"
#include "harness/environment_as.h"
#include "harness/pcx_writer.h"

namespace {

// A document in docs/ with a picture link on line 1 and a program link on
// line 2, its picture and its script beside it; qvgen starts in elsewhere/.
struct AuthoringElsewhereTest : WholeProgramTest {
  AuthoringElsewhereTest() {
    std::filesystem::create_directory(dir / "docs");
    std::filesystem::create_directory(dir / "elsewhere");
    dir.write("docs/TOUR.TXT", "PIC.PCX\r\nRUN.BAT\r\nthe end\r\n");
    writeIndex("docs/TOUR.QVF", "TOUR.TXT", 3, {{1, 1, 7, 2}, {2, 1, 7, 1}});
    PcxWriter::writeFile(dir / "docs/PIC.PCX", PcxWriter::encode(PcxWriter::colourBands));
    dir.write("docs/RUN.BAT", "echo run\n");
    std::filesystem::current_path(dir / "elsewhere");
  }
  std::filesystem::path here() const { return std::filesystem::current_path(); }

  EnvironmentAs shell{"COMSPEC", "/bin/sh"};
};

TEST_F(AuthoringElsewhereTest, TheTextAPictureAProgramAndTheSaveAreWhereTheIndexIs) {
  // Follow the picture and the program, remove the program link, save.
  console.pressKeys({'J', 'x', Key::Down, 'J', Key::Down, 'U', 'D'});
  runUntilWaiting("../docs/tour");
  EXPECT_EQ(document().indexName, "TOUR.QVF");
  EXPECT_EQ(row(1), "PIC.PCX");
  EXPECT_EQ(graphics.presentCount(), 1) << "the picture was found and shown";
  ASSERT_EQ(interpreter.commands.size(), 1u);
  EXPECT_EQ(interpreter.commands[0], "'/bin/sh' './RUN.BAT'");
  EXPECT_EQ(dir.read("docs/TOUR.QVF"), indexBytes("TOUR.TXT", 3, {{1, 1, 7, 2}})) << "saved beside its text";
  EXPECT_FALSE(dir.exists("elsewhere/TOUR.QVF"));
  EXPECT_EQ(here(), std::filesystem::path(dir / "docs"));
}

TEST_F(AuthoringElsewhereTest, AnIndexInAMissingDirectoryIsNotFoundAndNothingMoves) {
  runUntilWaiting("../nodir/tour");
  EXPECT_EQ(centred(10), "File ../NODIR/TOUR.QVF not found.");
  EXPECT_EQ(here(), std::filesystem::path(dir / "elsewhere"));
}

TEST_F(AuthoringElsewhereTest, ANewDocumentOverSubStoryIsMadeInSub) {
  std::filesystem::create_directory(dir / "elsewhere/sub");
  dir.write("elsewhere/sub/STORY.TXT", "a story\r\n" + numberedLines(3));
  for (bool atThePrompt : {true, false}) {
    std::filesystem::current_path(dir / "elsewhere");
    std::filesystem::remove(dir / "elsewhere/sub/STORY.QVF");
    if (atThePrompt) {
      console.pressKey('y');
      console.typeLine("sub/STORY.TXT");
      console.pressKey('D');
      runUntilWaiting();
    } else {
      console.pressKey('D');
      runUntilScriptEnds(program, program.startNew("sub/STORY.TXT"));
    }
    EXPECT_EQ(row(1), "a story");
    EXPECT_EQ(document().textName, "STORY.TXT");
    EXPECT_EQ(document().indexName, "STORY.QVF");
    EXPECT_EQ(dir.read("elsewhere/sub/STORY.QVF"), "STORY.TXT\r\n4\r\n0\r\n") << "at the prompt " << atThePrompt;
    EXPECT_EQ(here(), std::filesystem::path(dir / "elsewhere/sub"));
    console.pressKeys({'n', 'Y'});  // the title questions of the next start
  }
}

// The program has moved to the next document's directory when that one
// fails to load: the links still unsaved belong beside their own index.
TEST_F(AuthoringElsewhereTest, AFailedLoadElsewhereRescuesTheLinksBesideTheirIndex) {
  writeIndex("docs/OTHER.QVF", "TOUR.TXT", 3);  // so that the index is asked for
  dir.write("elsewhere/BAD.QVF", "BAD.TXT\r\nnot a count\r\n");
  console.pressKeys({'U', 'L', 'n', 'n'});
  console.typeLine("../elsewhere/bad");
  console.pressKey(' ');
  runUntilWaiting("../docs/tour");
  EXPECT_EQ(here(), std::filesystem::path(dir / "elsewhere")) << "the failure came after the move";
  EXPECT_EQ(dir.read("docs/.TOUR.QVF.rescue"), indexBytes("TOUR.TXT", 3, {{2, 1, 7, 1}}));
  EXPECT_FALSE(dir.exists("elsewhere/.TOUR.QVF.rescue"));
  EXPECT_EQ(program.endNotice(), "the unsaved links were written to " + (dir / "docs/.TOUR.QVF.rescue"));
}

TEST_F(AuthoringElsewhereTest, NewWithAMissingTextReportsItAndAsksForTheName) {
  runUntilScriptEnds(program, program.startNew("sub/NONE.TXT"));
  EXPECT_EQ(centred(1), "File sub/NONE.TXT not found.");
  EXPECT_EQ(row(2), "File name?");
  EXPECT_EQ(here(), std::filesystem::path(dir / "elsewhere"));
}

}  // namespace
