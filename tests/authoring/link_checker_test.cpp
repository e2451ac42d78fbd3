#include "authoring/link_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/line_window.h"
#include "document/posix_file_system.h"
#include "harness/faulty_file_system.h"
#include "harness/image_writer.h"
#include "harness/pcx_writer.h"
#include "harness/session_test.h"
#include "harness/temp_dir.h"

namespace {

// A text with a link word of every kind, its pictures and its script; a
// clean index over it passes and each broken link added names its problem.
struct LinkCheckerTest : ::testing::Test {
  LinkCheckerTest() {
    dir.write("STORY.TXT",
              "Go to the end\r\n"
              "PIC.PCX EMPTY.PCX BAD.PCX NONE.PCX\r\n"
              "RUN.BAT GONE.BAT\r\n"
              "word      more\r\n"
              "the end\r\n");
    const std::vector<std::uint8_t> picture = PcxWriter::encode(PcxWriter::colourBands);
    dir.write("PIC.PCX", std::string(picture.begin(), picture.end()));
    std::string bad(picture.begin(), picture.end());
    bad[66] = 40;  // 40 bytes per line: not the display's layout
    dir.write("BAD.PCX", bad);
    dir.write("EMPTY.PCX", "");
    dir.write("RUN.BAT", "echo run\n");
  }

  // Checks STORY.QVF with the clean links and then these.
  int check(const std::vector<LinkEntry>& more) {
    std::vector<LinkEntry> links = Clean;
    links.insert(links.end(), more.begin(), more.end());
    dir.write("STORY.QVF", indexBytes("STORY.TXT", 5, links));
    std::string outStream, errStream;
    const int status = checkLinks(files, "story", outStream, errStream);
    out = outStream;
    err = errStream;
    return status;
  }

  const std::vector<LinkEntry> Clean = {{1, 11, 13, 4}, {2, 1, 7, 1}, {3, 1, 7, 2}};
  TempDir dir;
  PosixFileSystem files;
  std::string out, err;
};

TEST_F(LinkCheckerTest, ACleanIndexPasses) {
  EXPECT_EQ(check({}), 0);
  EXPECT_EQ(out + err, "");
}

TEST_F(LinkCheckerTest, EachBrokenLinkIsNamedWithItsProblem) {
  struct Case {
    LinkEntry link;
    const char* problems;  // the lines for link 4, after "STORY.QVF: link 4 "
  };
  const Case cases[] = {
      {{9, 1, 2, 0}, "(line 9, columns 1-2): line outside the text\n"},
      {{0, 1, 2, 0}, "(line 0, columns 1-2): line outside the text\n"},
      {{1, 5, 3, 0}, "(line 1, columns 5-3): columns outside their line\n"},
      {{1, 0, 3, 0}, "(line 1, columns 0-3): columns outside their line\n"},
      {{5, 5, 12, 0}, "(line 5, columns 5-12): past the end of its line\n"},
      {{5, 9, 12, 0},
       "(line 5, columns 9-12): past the end of its line\n"
       "STORY.QVF: link 4 (line 5, columns 9-12): blank link word\n"},
      {{4, 5, 10, 0}, "(line 4, columns 5-10): blank link word\n"},
      {{5, 1, 3, 5}, "(line 5, columns 1-3): destination outside the text\n"},
      {{5, 1, 3, -1}, "(line 5, columns 1-3): destination outside the text\n"},
      {{2, 9, 17, 0}, "(line 2, columns 9-17): picture EMPTY.PCX is empty\n"},
      {{2, 19, 25, 0},
       "(line 2, columns 19-25): picture BAD.PCX is not 640 x 350 with 4 planes of 1 bit and 80 bytes per line\n"},
      {{2, 27, 34, 0}, "(line 2, columns 27-34): picture NONE.PCX not found\n"},
      {{3, 9, 16, 2}, "(line 3, columns 9-16): program GONE.BAT not found\n"},
      {{1, 12, 12, 3}, "(line 1, columns 12-12): overlaps link 1\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check({c.link}), 1) << c.problems;
    EXPECT_EQ(out, std::string("STORY.QVF: link 4 ") + c.problems);
    EXPECT_EQ(err, "");
  }
}

TEST_F(LinkCheckerTest, PngAndJpegPicturesAreCheckedByDecodingThem) {
  dir.write("STORY.TXT", "ok.png OK.JPG BAD.PNG BIG.JPEG NONE.PNG\r\n");
  dir.write("ok.png", ImageWriter::png(ImageWriter::testPattern(10, 10)));
  dir.write("OK.JPG", ImageWriter::jpeg(ImageWriter::testPattern(10, 10)));
  dir.write("BAD.PNG", "not a picture");
  dir.write("BIG.JPEG", ImageWriter::jpegWithHeaderSize(ImageWriter::jpeg(ImageWriter::testPattern(8, 8)), 9000, 8));
  dir.write("STORY.QVF",
            indexBytes("STORY.TXT", 1, {{1, 1, 6, 0}, {1, 8, 13, 0}, {1, 15, 21, 0}, {1, 23, 30, 0}, {1, 32, 39, 0}}));
  std::string outStream, errStream;
  EXPECT_EQ(checkLinks(files, "story", outStream, errStream), 1);
  EXPECT_EQ(outStream,
            "STORY.QVF: link 3 (line 1, columns 15-21): picture BAD.PNG does not decode\n"
            "STORY.QVF: link 4 (line 1, columns 23-30): picture BIG.JPEG is larger than 8192 x 8192 or 64 million "
            "pixels\n"
            "STORY.QVF: link 5 (line 1, columns 32-39): picture NONE.PNG not found\n");
}

TEST_F(LinkCheckerTest, AUtf8TextIsCheckedInCells) {
  // "é " takes 2 cells and 3 bytes: PIC.PCX stands in cells 3 to 9.
  dir.write("STORY.TXT", "\xC3\xA9 PIC.PCX\r\n");
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 1, {{1, 3, 9, 0}}));
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, "story", out1, err1), 0) << out1;
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 1, {{1, 3, 10, 0}}));
  std::string out2, err2;
  EXPECT_EQ(checkLinks(files, "story", out2, err2), 1);
  EXPECT_EQ(out2, "STORY.QVF: link 1 (line 1, columns 3-10): past the end of its line\n");
}

TEST_F(LinkCheckerTest, AGoneLinkOfAKnownKindIsNotALineLink) {
  // GONE.BAT to another line is a line link: nothing is run, nothing wrong.
  EXPECT_EQ(check({{3, 9, 16, 0}}), 0) << out;
}

// The directory of the index is named as typed: only the index's own name
// takes capitals and .QVF, so each report names a path that exists.
TEST_F(LinkCheckerTest, AnIndexInADirectoryIsReportedUnderThatDirectory) {
  std::filesystem::create_directory(dir / "docs");
  for (const char* name : {"STORY.TXT", "PIC.PCX", "RUN.BAT"}) std::filesystem::copy_file(dir / name, dir / ("docs/" + std::string(name)));
  dir.write("docs/STORY.QVF", indexBytes("STORY.TXT", 5, {{1, 11, 13, 9}}));
  const std::string index = dir / "docs/story";
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, index, out1, err1), 1);
  EXPECT_EQ(out1, dir / "docs/STORY.QVF: link 1 (line 1, columns 11-13): destination outside the text\n");
  std::string out2, err2;
  EXPECT_EQ(checkLinks(files, dir / "docs/nothere", out2, err2), 2);
  EXPECT_EQ(err2, "qvgen: " + (dir / "docs/NOTHERE.QVF: not found\n"));
  // A directory that differs only in case is another directory.
  std::filesystem::create_directory(dir / "DOCS");
  dir.write("DOCS/STORY.QVF", indexBytes("STORY.TXT", 5, {}));
  std::string out3, err3;
  EXPECT_EQ(checkLinks(files, index, out3, err3), 1) << "docs/STORY.QVF is checked, not DOCS/STORY.QVF";
}

TEST_F(LinkCheckerTest, AnIndexOrTextThatCannotBeReadGivesTwo) {
  std::string out2, err2;
  EXPECT_EQ(checkLinks(files, "nothere", out2, err2), 2);
  EXPECT_EQ(err2, "qvgen: NOTHERE.QVF: not found\n");
  dir.write("STORY.QVF", "STORY.TXT\r\n5\r\n2\r\n1\r\n");
  std::string out3, err3;
  EXPECT_EQ(checkLinks(files, "STORY.QVF", out3, err3), 2);
  EXPECT_EQ(err3, "qvgen: STORY.QVF: ends early\n");
  dir.write("STORY.QVF", indexBytes("LOST.TXT", 5, {}));
  std::string out4, err4;
  EXPECT_EQ(checkLinks(files, "story", out4, err4), 2);
  EXPECT_EQ(err4, "qvgen: STORY.QVF: the text LOST.TXT cannot be read\n");
  EXPECT_EQ(out2 + out3 + out4, "");
}

// qvgen cannot load such a document: it reads as many lines as the index
// gives.
TEST_F(LinkCheckerTest, ATextShorterThanItsIndexSaysGivesTwo) {
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 9, Clean));
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, "story", out1, err1), 2);
  EXPECT_EQ(err1, "qvgen: STORY.QVF: the text STORY.TXT has 5 lines, fewer than the 9 the index gives\n");
  EXPECT_EQ(out1, "");
  dir.write("ONE.TXT", "only\r\n");
  dir.write("STORY.QVF", indexBytes("ONE.TXT", 3, {}));
  std::string out2, err2;
  EXPECT_EQ(checkLinks(files, "story", out2, err2), 2);
  EXPECT_EQ(err2, "qvgen: STORY.QVF: the text ONE.TXT has 1 line, fewer than the 3 the index gives\n");
}

// Lines added to the text after its index was made are never shown: both
// programs show as many lines as the index gives.
TEST_F(LinkCheckerTest, ATextLongerThanItsIndexSaysIsAProblem) {
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 3, {}));
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, "story", out1, err1), 1);
  EXPECT_EQ(out1,
            "STORY.QVF: the text STORY.TXT has 5 lines, more than the 3 the index gives: lines 4 to 5 are never shown\n");
  EXPECT_EQ(err1, "");
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 4, {}));
  std::string out2, err2;
  EXPECT_EQ(checkLinks(files, "story", out2, err2), 1);
  EXPECT_EQ(out2,
            "STORY.QVF: the text STORY.TXT has 5 lines, more than the 4 the index gives: line 5 is never shown\n");
}

// What a document names reaches the user's terminal: its control
// characters must not act there.
TEST_F(LinkCheckerTest, ControlCharactersOfANamedFileAreShownAsQuestionMarks) {
  dir.write("STORY.QVF", indexBytes("\x1B]2;EVIL\x07\x1B[2J\xC2\x9B.TXT", 5, {}));
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, "story", out1, err1), 2);
  EXPECT_EQ(err1, "qvgen: STORY.QVF: the text ?]2;EVIL??[2J?.TXT cannot be read\n");
  dir.write("STORY.TXT", "\x1B[31mRED.PCX\r\n");
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 1, {{1, 1, 12, 0}}));
  std::string out2, err2;
  EXPECT_EQ(checkLinks(files, "story", out2, err2), 1);
  EXPECT_EQ(out2.find('\x1B'), std::string::npos) << out2;
  EXPECT_NE(out2.find("?[31mRED.PCX"), std::string::npos) << out2;
}

// A code page 437 text's link words are reported as the programs show them,
// in UTF-8 like the rest of the report, not as bytes that the terminal would
// take for broken characters or for controls of its own.
TEST_F(LinkCheckerTest, ALinkWordOfACodePage437TextIsReportedInUtf8) {
  dir.write("STORY.TXT", "CAF\x90.PCX R\x9B.BAT\r\n");
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 1, {{1, 1, 8, 0}, {1, 10, 15, 0}}));
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, "story", out1, err1), 1);
  EXPECT_EQ(out1,
            "STORY.QVF: link 1 (line 1, columns 1-8): picture CAF\xC3\x89.PCX not found\n"
            "STORY.QVF: link 2 (line 1, columns 10-15): program R\xC2\xA2.BAT not found\n");
  EXPECT_EQ(err1, "");
}

// The programs read only the lines the index gives and decide the encoding
// from those: so does the check, whatever lines were added to the text since.
TEST_F(LinkCheckerTest, TheEncodingIsDecidedFromTheLinesTheIndexGives) {
  dir.write("STORY.TXT", "caf\xC3\xA9 NONE.PCX\r\nadded in code page 437: caf\x82\r\n");
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 1, {{1, 6, 13, 0}}));
  std::string out1, err1;
  EXPECT_EQ(checkLinks(files, "story", out1, err1), 1);
  EXPECT_EQ(out1,
            "STORY.QVF: the text STORY.TXT has 2 lines, more than the 1 the index gives: line 2 is never shown\n"
            "STORY.QVF: link 1 (line 1, columns 6-13): picture NONE.PCX not found\n");
  EXPECT_EQ(err1, "");
}

// An index may name any file as its text, a log of gigabytes among them:
// the check holds no more of it than the programs would, the first lines'
// worth for the encoding and the lines that carry links, each at most as
// long as the programs keep it, and only counts the rest.
TEST_F(LinkCheckerTest, AHugeTextIsCountedWithoutBeingHeld) {
  constexpr std::size_t Width = 70, Lines = 3000, Given = 1000;
  constexpr std::size_t Held = LineWindow::EncodingLines + 1;
  const std::string line = std::string(Width, 'x') + "\r\n";
  const std::string longLine = std::string(3 * LineWindow::MaxLineLength, 'y') + "\r\n";
  struct Case {
    const char* what;
    std::string text;
    int lineCount;
    std::vector<LinkEntry> links;
    std::string out;
    std::size_t mostKept;
  };
  std::string many;
  for (std::size_t i = 0; i < Lines; ++i) many += line;
  const Case cases[] = {
      {"many lines beyond the count given", many, static_cast<int>(Given), {{900, 1, 5, 0}},
       "STORY.QVF: the text BIG.TXT has 3000 lines, more than the 1000 the index gives: lines 1001 to 3000 are never "
       "shown\n",
       Held * Width},
      {"a line longer than the programs keep", line + longLine + line, 3, {{2, 1, 5, 0}}, "",
       2 * Width + LineWindow::MaxLineLength},
  };
  for (const Case& c : cases) {
    dir.write("BIG.TXT", c.text);
    dir.write("STORY.QVF", indexBytes("BIG.TXT", c.lineCount, c.links));
    FaultyFileSystem counting(files);
    std::string outStream, errStream;
    EXPECT_EQ(checkLinks(counting, "story", outStream, errStream), c.out.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(outStream, c.out) << c.what;
    EXPECT_EQ(errStream, "") << c.what;
    EXPECT_LE(counting.bytesKept, c.mostKept) << c.what;
  }
}

}  // namespace
