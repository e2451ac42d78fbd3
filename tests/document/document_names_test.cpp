/*
 * Checks how index names are derived from typed document names, which lines count as faulty, and
 * how a list of files is laid out on the screen. The name rules run from tables that give one
 * typed name and the results expected of several functions. The screen tests place the cursor,
 * show a list and then read back rows, columns and the cursor's place.
 */
#include "document/document_names.h"

#include <gtest/gtest.h>

#include "authoring/line_tests.h"
#include "harness/screen_test.h"
#include "screen/file_list.h"

namespace {

// The two rules differ on an extension. For a new document "story.txt" loses it and keeps its
// case, giving "story.QVF"; typed as an index name it is capitalised and keeps it, giving
// "STORY.TXT.QVF". A name already ending in .QVF in either case gets no second one.
struct NameCase {
  const char* typed;
  const char* newIndex;     // the index of a document begun over the name
  const char* normalIndex;  // the index opened when the name is typed as one
};

TEST(DocumentNames, TheRulesGiveTheOtherNames) {
  const NameCase cases[] = {
      {"STORY.TXT", "STORY.QVF", "STORY.TXT.QVF"},
      {"story", "story.QVF", "STORY.QVF"},
      {"story.txt", "story.QVF", "STORY.TXT.QVF"},
      {"story.qvf", "story.QVF", "STORY.QVF"},
      {"STORY.QVF", "STORY.QVF", "STORY.QVF"},
      {"A.B.C", "A.QVF", "A.B.C.QVF"},
      {"NOTES", "NOTES.QVF", "NOTES.QVF"},
      {"..\\STORY.TXT", "..\\STORY.QVF", "..\\STORY.TXT.QVF"},
      {"QVF", "QVF.QVF", "QVF.QVF"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(newIndexName(c.typed), c.newIndex) << c.typed;
    EXPECT_EQ(normalIndexName(c.typed), c.normalIndex) << c.typed;
  }
  // The cut is at the first full stop, not the last, so "A.B.QVF" leaves "A".
  EXPECT_EQ(nameBeforeFirstStop("STORY.QVF"), "STORY");
  EXPECT_EQ(nameBeforeFirstStop("A.B.QVF"), "A");
}

// In each row directory and last joined give name again, and readingIndex is newIndex in capitals,
// directory included.
struct DirectoryCase {
  const char* name;
  const char* directory;
  const char* last;
  const char* newIndex;
  const char* readingIndex;
};

// Both kinds of slash end a directory, and so does the colon after a drive letter, but not the
// colon in "1:A.B". Only stops after the directory count: "my.docs/story" gives
// "my.docs/story.QVF", where a cut at the first stop of the whole name would leave "my".
TEST(DocumentNames, FullStopsInADirectoryAreNotAnExtension) {
  const DirectoryCase cases[] = {
      {"../notes/STORY.TXT", "../notes/", "STORY.TXT", "../notes/STORY.QVF", "../NOTES/STORY.QVF"},
      {"../x/TOUR", "../x/", "TOUR", "../x/TOUR.QVF", "../X/TOUR.QVF"},
      {"..\\STORY.TXT", "..\\", "STORY.TXT", "..\\STORY.QVF", "..\\STORY.QVF"},
      {"my.docs/story", "my.docs/", "story", "my.docs/story.QVF", "MY.DOCS/STORY.QVF"},
      {"a.b\\c.d/e.f.g", "a.b\\c.d/", "e.f.g", "a.b\\c.d/e.QVF", "A.B\\C.D/E.QVF"},
      {"C:STORY.TXT", "C:", "STORY.TXT", "C:STORY.QVF", "C:STORY.QVF"},
      {"c:\\docs.old\\tour.txt", "c:\\docs.old\\", "tour.txt", "c:\\docs.old\\tour.QVF",
       "C:\\DOCS.OLD\\TOUR.QVF"},
      {"/tmp/a.b/", "/tmp/a.b/", "", "/tmp/a.b/.QVF", "/TMP/A.B/.QVF"},
      {"./story.txt  ", "./", "story.txt  ", "./story.QVF", "./STORY.QVF"},
      {"STORY.TXT", "", "STORY.TXT", "STORY.QVF", "STORY.QVF"},
      {"1:A.B", "", "1:A.B", "1:A.QVF", "1:A.QVF"},
      {"", "", "", ".QVF", ".QVF"},
  };
  for (const DirectoryCase& c : cases) {
    EXPECT_EQ(directoryPart(c.name), c.directory) << c.name;
    EXPECT_EQ(lastComponent(c.name), c.last) << c.name;
    EXPECT_EQ(newIndexName(c.name), c.newIndex) << c.name;
    EXPECT_EQ(readingIndexName(c.name), c.readingIndex) << c.name;
  }
}

TEST(LineTests, LengthAndTabs) {
  // 79 characters is the longest line without a fault.
  EXPECT_EQ(lineFault(std::string(79, 'x')), LineFault::None);
  EXPECT_EQ(lineFault(std::string(80, 'x')), LineFault::TooLong);
  EXPECT_EQ(lineFault("a\tb"), LineFault::HasTab);
  EXPECT_EQ(lineFault(std::string(90, 'x') + "\t"), LineFault::HasTab) << "the tab report is the one left";
  EXPECT_EQ(lineFault("page\fbreak"), LineFault::None);
  EXPECT_EQ(lineFault(""), LineFault::None);
}

struct FileListTest : ScreenTest {};

// Columns start at 1, 15, 29, 43 and 57, and the sixth name goes to the next row.
TEST_F(FileListTest, FiveNamesToARowInColumnsFourteenWide) {
  console.moveTo(3, 1);
  showFileList(console, {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT"});
  EXPECT_EQ(row(3), "A.TXT         B.TXT         C.TXT         D.TXT         E.TXT");
  EXPECT_EQ(row(4), "F.TXT");
  EXPECT_EQ(console.currentRow(), 5) << "the row is ended after the last name";
  EXPECT_EQ(console.currentColumn(), 1);
}

TEST_F(FileListTest, ALongNameIsCutBeforeTheNextColumn) {
  console.moveTo(1, 1);
  showFileList(console, {"A-VERY-LONG-FILE-NAME.TXT", "NEXT", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "X", "Y",
                         "LAST-IS-LONG-TOO"});
  // The first name keeps 13 characters and the 14th place stays blank, so "NEXT" starts at column
  // 15.
  EXPECT_EQ(row(1).substr(0, 28), "A-VERY-LONG-F NEXT          ");
  EXPECT_EQ(columnOf(1, "NEXT"), 15);
  EXPECT_EQ(columnOf(1, "ABCDEFGHIJKLM X"), 29) << "cut to 13, one blank before the next";
  // The cut applies even where no name follows in the row.
  EXPECT_EQ(row(2), "LAST-IS-LONG-");
}

TEST_F(FileListTest, AnEmptyListShowsNothingAndKeepsTheRow) {
  console.moveTo(3, 1);
  showFileList(console, {});
  // With no names there is no row to end, so the cursor does not move down.
  EXPECT_EQ(console.currentRow(), 3);
  EXPECT_EQ(row(3), "");
}

}  // namespace
