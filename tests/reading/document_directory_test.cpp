// The reader opening a document by a path from another directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/pcx_writer.h"
#include "reading_test.h"

namespace {

// A document in docs/ with a picture link on line 1 and a program link on
// line 2, its picture and its script beside it; the reader starts in
// elsewhere/.
struct ReaderElsewhereTest : ReadingTest {
  ReaderElsewhereTest() {
    std::filesystem::create_directory(dir / "docs");
    std::filesystem::create_directory(dir / "elsewhere");
    dir.write("docs/TOUR.TXT", "PIC.PCX\r\nRUN.BAT\r\nthe end\r\n");
    dir.write("docs/TOUR.QVF", indexBytes("TOUR.TXT", 3, {{1, 1, 7, 2}, {2, 1, 7, 1}}));
    PcxWriter::writeFile(dir / "docs/PIC.PCX", PcxWriter::encode(PcxWriter::colourBands));
    dir.write("docs/RUN.BAT", "echo run\n");
    dir.write("elsewhere/A.QVF", indexBytes("A.TXT", 1));
    dir.write("elsewhere/B.QVF", indexBytes("B.TXT", 1));
    std::filesystem::current_path(dir / "elsewhere");
    session().runPrograms = true;
  }
};

TEST_F(ReaderElsewhereTest, TheTextAPictureAndAProgramAreFoundBesideTheIndex) {
  console.pressKeys({'J', 'x', Key::Down, 'J'});
  runUntilWaiting("../docs/tour");
  EXPECT_EQ(document().indexName, "TOUR.QVF");
  EXPECT_EQ(row(1), "PIC.PCX");
  EXPECT_EQ(row(3), "the end");
  EXPECT_EQ(graphics.presentCount(), 1) << "the picture was found and shown";
  ASSERT_EQ(interpreter.commands.size(), 1u);
  EXPECT_EQ(interpreter.commands[0], "'/bin/sh' './RUN.BAT'");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "docs")) << "programs run there too";
}

TEST_F(ReaderElsewhereTest, AnAbsolutePathAndTheLoadCommandWorkFromThere) {
  dir.write("docs/SECOND.TXT", "second\r\n");
  dir.write("docs/SECOND.QVF", indexBytes("SECOND.TXT", 1));
  // L lists the index's directory, as after a cd there.
  console.pressKey('L');
  console.typeLine("second");
  runUntilWaiting(dir / "docs/TOUR.QVF");
  EXPECT_EQ(document().indexName, "SECOND.QVF");
  EXPECT_EQ(row(1), "second");
}

TEST_F(ReaderElsewhereTest, AMissingDirectoryIsReportedLikeAMissingIndexAndNothingMoves) {
  runUntilWaiting("../nodir/tour");
  EXPECT_EQ(centred(25), "File ../NODIR/TOUR.QVF not found. Press space bar to continue.");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "elsewhere"));
}

}  // namespace
