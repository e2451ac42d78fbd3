/*
 * Drives the whole program with key presses queued on a simulated console, then compares screen
 * rows, document state and the bytes on disk with what choosing a document should give. The files
 * and the keys have to be in place before a run, because the run takes the keys in order and stops
 * when it wants one that was not queued. Some calls begin at the title; resume and
 * runUntilScriptEnds enter at a later step and keep the state that the earlier run left. The
 * derived fixtures add an index already on disk, a loaded document with unsaved changes, or a
 * table of inputs.
 */
#include "authoring/choose_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/program_test.h"
#include "document/link_index.h"

namespace {

// Row 25 holds this text while the command loop waits, so a comparison with it also shows that no
// question or request is left on the status row.
const std::string Legend = AuthoringLegend;

struct ChooseDocumentTest : WholeProgramTest {
  // The title leaves the colour test on screen; the print position stays
  // after its question on row 9.
  static constexpr int RowAfterTitle = 10;

  // Answers the new-file question with Y and names the text.
  void newDocumentOver(const std::string& textName) {
    // The answer is queued before the name because the question comes first. typeLine also ends
    // the line, so an empty name is still an answer.
    console.pressKey('y');
    console.typeLine(textName);
  }
};

// --- A new document ----------------------------------------------------

TEST_F(ChooseDocumentTest, NewDocumentListsTheFilesWithoutHiddenOnesAndAsksForAName) {
  // The list is ordered without regard to case: notes stands before STORY.TXT, although by byte
  // value the capital S would come first. Names are set 14 columns apart, so notes with its 5
  // letters is followed by 9 blanks. The hidden file and the directory must both be absent.
  dir.write("STORY.TXT", numberedLines(3));
  dir.write("notes", "x\r\n");
  dir.write(".hidden", "x\r\n");
  std::filesystem::create_directory(dir.path() + "/SUBDIR");
  console.pressKey('y');
  ASSERT_TRUE(startWaitsForInput());
  // The heading has 18 characters and is centred by starting at column 40 - 18 / 2 = 31, which
  // leaves 30 blanks before it. The other centred messages are checked by the same sum.
  EXPECT_EQ(row(1), std::string(31 - 1, ' ') + "Files on disk are:");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "notes         STORY.TXT");
  EXPECT_EQ(row(4), "File name?");
  EXPECT_EQ(console.currentRow(), 4);
  // The question takes columns 1 to 10 and a blank follows it, so the answer starts at column 12.
  // The row itself compares equal without that blank because row() gives no trailing blanks.
  EXPECT_EQ(console.currentColumn(), 12);
  EXPECT_EQ(state().fileStep, FileStepNone);
}

TEST_F(ChooseDocumentTest, NewDocumentOverATextFileLoadsItAndSavesAnEmptyIndex) {
  dir.write("STORY.TXT", numberedLines(3));
  newDocumentOver("STORY.TXT");
  // D makes the save whose result is read below. The index is plain text with CR LF line ends: the
  // text's name, its line count, the number of links, then four numbers for each link.
  console.pressKey('d');
  runUntilWaiting();
  EXPECT_EQ(document().indexName, "STORY.QVF");
  EXPECT_EQ(document().textName, "STORY.TXT");
  EXPECT_EQ(document().lineCount, 3);
  EXPECT_EQ(document().linkCount, 0);
  EXPECT_FALSE(document().modified);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(3), "Line 3");
  EXPECT_EQ(row(25), Legend);
  EXPECT_EQ(dir.read("STORY.QVF"), "STORY.TXT\r\n3\r\n0\r\n");
  EXPECT_EQ(state().fileStep, FileStepNone);
}

TEST_F(ChooseDocumentTest, TheNewIndexOfATextInADirectoryStandsBesideIt) {
  // The directory has a full stop of its own. An index name is cut at the first full stop of the
  // file name, so a cut made on the whole path would give my.QVF instead of STORY.QVF.
  std::filesystem::create_directory(dir / "my.notes");
  dir.write("my.notes/STORY.TXT", numberedLines(2));
  newDocumentOver("my.notes/STORY.TXT");
  console.pressKey('d');
  runUntilWaiting();
  // The program has moved to the text's directory, as a cd there would.
  EXPECT_EQ(document().indexName, "STORY.QVF");
  EXPECT_EQ(document().textName, "STORY.TXT");
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir / "my.notes"));
  EXPECT_EQ(dir.read("my.notes/STORY.QVF"), "STORY.TXT\r\n2\r\n0\r\n");
}

TEST_F(ChooseDocumentTest, TheNewIndexKeepsTheCaseTyped) {
  // Only the extension is put in capitals. The part before it stays as typed, which matters on a
  // file system that tells story.QVF from STORY.QVF.
  dir.write("story.txt", numberedLines(2));
  newDocumentOver("story.txt");
  console.pressKey('D');
  runUntilWaiting();
  EXPECT_EQ(document().indexName, "story.QVF");
  EXPECT_EQ(document().textName, "story.txt");
  EXPECT_TRUE(dir.exists("story.QVF"));
}

TEST_F(ChooseDocumentTest, AMistypedTextNameIsReportedUnderItAndAskedAgainWithoutAList) {
  dir.write("STORY.TXT", numberedLines(3));
  newDocumentOver("NOPE.TXT");
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(row(4), "File name? NOPE.TXT");
  // The message has 24 characters, so it starts at column 40 - 12 = 28. It goes on the row under
  // the answer, and the question is asked again on the row after that.
  EXPECT_EQ(columnOf(5, "File NOPE.TXT not found."), 28);
  EXPECT_EQ(row(6), "File name?");
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(state().fileStep, FileStepNone);

  console.typeLine("STORY.TXT");
  // The previous run stopped for want of keys, so this one enters at the text prompt itself and
  // does not pass the title or the new-file question again.
  runUntilScriptEnds(program, NextStep::newTextPrompt());
  EXPECT_EQ(row(7), "") << "no second list";
  EXPECT_EQ(document().indexName, "STORY.QVF");
}

TEST_F(ChooseDocumentTest, AnEmptyNameAsksWhetherTheFileIsNewAgain) {
  dir.write("STORY.TXT", numberedLines(3));
  // An empty answer at the text prompt goes one question back, not to the same prompt. The screen
  // is cleared on the way, which is why the list's heading is gone from row 1.
  newDocumentOver("");
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(columnOf(10, "Is this a new file (Y/N)? "), 27);
}

TEST_F(ChooseDocumentTest, AnEmptyTextForANewDocumentIsAReadPastItsEnd) {
  dir.write("EMPTY.TXT", "");
  newDocumentOver("EMPTY.TXT");
  // The error report waits for a key before the program ends with status 1; without a queued key
  // the run would stop there and never return a status.
  console.pressKey('k');
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(row(5), "Error #  62 . Cannot recover. Program aborted.");
  EXPECT_EQ(row(7), "Hit any key to return to system");
}

// The index keeps the text's name as its first line, where a line end in
// the name would make an index that cannot be read back: the name is a bad
// one, before any link is made.
TEST_F(ChooseDocumentTest, ATextNameHoldingALineEndIsRefusedAsABadName) {
  const std::string name = "a\nb.TXT";
  // The text really exists under this name, so the refusal comes from the line end in it and not
  // from a missing file.
  dir.write(name, numberedLines(2));
  // startNew takes the name directly, without title or list, so the message lands on row 1. Only
  // its two ends are compared, which leaves open how the console shows the line end between them.
  runUntilScriptEnds(program, program.startNew(name));
  EXPECT_TRUE(centred(1).starts_with("File a") && centred(1).ends_with("b.TXT not found.")) << row(1);
  EXPECT_EQ(row(2), "File name?");
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(state().fileStep, FileStepNone);
}

// The parameters are texts that already have the index extension, so the name made for the index
// is the text's own name, at least when case is ignored.
struct OwnIndexNameTest : ChooseDocumentTest, ::testing::WithParamInterface<const char*> {};

TEST_P(OwnIndexNameTest, ATextNamedAsItsOwnIndexIsRefusedAndLeftAlone) {
  const std::string name = GetParam();
  dir.write(name, numberedLines(2));
  newDocumentOver(name);
  // This key becomes the proof. After a refusal it is typed into the name prompt, as row 6 shows;
  // had the document been opened, it would have saved an index over the text.
  console.pressKey('d');
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(centred(5), "The text " + name + " has the name of its own index.");
  EXPECT_EQ(row(6), "File name? d");
  EXPECT_EQ(dir.read(name), numberedLines(2));
}

// For notes.qvf the index would be notes.QVF, which differs only in case. Such a pair is refused
// too, since one may be the other on a file system that ignores case.
INSTANTIATE_TEST_SUITE_P(Names, OwnIndexNameTest, ::testing::Values("NOTES.QVF", "notes.qvf", "Notes.Qvf"));

// A new document's index takes the name of an index already there (the
// text's own from an earlier run, or another text's cut at the same full
// stop): its links are replaced only when the author says so.
struct ExistingIndexTest : ChooseDocumentTest {
  static constexpr const char* Links = "STORY.TXT\r\n3\r\n1\r\n1\r\n1\r\n4\r\n2\r\n";
  void SetUp() override {
    ChooseDocumentTest::SetUp();
    dir.write("STORY.TXT", numberedLines(3));
    dir.write("STORY.QVF", Links);
  }
};

TEST_F(ExistingIndexTest, NoKeepsTheIndexAndAsksForTheNameAgain) {
  // The name is cut at its first full stop, so the index for this text is STORY.QVF and not
  // STORY.PART2.QVF. That is how it meets the index of another text.
  dir.write("STORY.PART2.TXT", numberedLines(2));
  newDocumentOver("STORY.PART2.TXT");
  console.pressKey('n');
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(row(4), "File name? STORY.PART2.TXT");
  EXPECT_EQ(centred(5), "The index STORY.QVF already exists. Replace it (Y/N)?");
  EXPECT_EQ(row(6), "File name?");
  EXPECT_EQ(dir.read("STORY.QVF"), Links);
}

TEST_F(ExistingIndexTest, YesBeginsTheNewDocumentWhoseSaveReplacesTheIndex) {
  // The first key answers the question about replacing, the second saves. The link count of 0
  // shows that the old index was not read in for the new document.
  newDocumentOver("STORY.TXT");
  console.pressKey('y');
  console.pressKey('D');
  runUntilWaiting();
  EXPECT_EQ(document().linkCount, 0);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(dir.read("STORY.QVF"), "STORY.TXT\r\n3\r\n0\r\n");
}

// A save writes through a symbolic link to its target: an index name that
// is a link to the text would have been saved over it all the same.
TEST_F(ChooseDocumentTest, ATextWhoseIndexNameIsALinkToItIsRefusedAndLeftAlone) {
  // The index name leads through two links: NOTES.QVF to notes.txt, and that to kept/notes.txt.
  // Comparing names alone would not find this, since the two names differ in more than case.
  std::filesystem::create_directory(dir.path() + "/kept");
  dir.write("kept/notes.txt", numberedLines(2));
  std::filesystem::create_symlink("kept/notes.txt", dir.path() + "/notes.txt");
  std::filesystem::create_symlink("notes.txt", dir.path() + "/NOTES.QVF");
  newDocumentOver("notes.txt");
  console.pressKey('d');
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(centred(5), "The text notes.txt has the name of its own index.");
  EXPECT_EQ(row(6), "File name? d");
  EXPECT_EQ(dir.read("kept/notes.txt"), numberedLines(2));
}

// A second name of the text is only replaced by the save; the text keeps
// its own.
TEST_F(ChooseDocumentTest, AnIndexNameThatIsASecondNameOfTheTextIsReplacedAndTheTextKept) {
  dir.write("notes.txt", numberedLines(2));
  // Both names stand for the same file contents here. The save must put a new file under the index
  // name; writing into the existing one would change the text as well. The capitals in NOTES.QVF
  // also show that an index already there is found whatever its case.
  std::filesystem::create_hard_link(dir.path() + "/notes.txt", dir.path() + "/NOTES.QVF");
  newDocumentOver("notes.txt");
  console.pressKey('y');  // the index is there: replace it
  console.pressKey('d');
  runUntilWaiting();
  EXPECT_EQ(dir.read("NOTES.QVF"), "notes.txt\r\n2\r\n0\r\n");
  EXPECT_EQ(dir.read("notes.txt"), numberedLines(2));
}

// --- An existing document -------------------------------------------------

struct IndexArgumentTest : ChooseDocumentTest, ::testing::WithParamInterface<const char*> {};

TEST_P(IndexArgumentTest, TheNamedIndexIsLoadedWithoutAQuestion) {
  dir.write("STORY.TXT", numberedLines(30));
  writeIndex("STORY.QVF", "STORY.TXT", 30, {{2, 1, 4, 19}});
  runUntilWaiting(GetParam());
  EXPECT_EQ(document().indexName, "STORY.QVF");
  EXPECT_EQ(document().linkCount, 1);
  // Links are numbered from 1, so the first link of an index is entry 1. The four numbers written
  // above are its line, its first and last column and its destination.
  EXPECT_EQ(document().links.linkDestination[1], 19);
  EXPECT_EQ(row(1), "Line 1");
  // Row 2, columns 1 to 4, are expected in colours 0 and 7, which mark a link; text outside links
  // has 15 and 0.
  EXPECT_COLOURS(2, 1, 4, 0, 7);
  EXPECT_EQ(row(25), Legend);
  EXPECT_EQ(program.session().backStack.depth(), 0);
}

TEST_F(ChooseDocumentTest, ALoadEmptiesTheForwardChain) {
  dir.write("STORY.TXT", numberedLines(30));
  writeIndex("STORY.QVF", "STORY.TXT", 30, {{1, 1, 4, 19}});
  // J follows the link to its destination and B comes back, which leaves one place ahead for F to
  // return to.
  console.pressKeys({'J', 'B'});
  runUntilWaiting("story");
  // Without this check the test could pass with a chain that had been empty all along.
  ASSERT_EQ(program.session().forwardChain.depth(), 1);
  // L starts the load, n says that the file is not new, and F then tries to go forward in the
  // fresh document. Nothing was changed, so no save question comes in between.
  console.pressKeys({'L', 'n', 'F'});  // the one index is loaded without a question
  resume();
  EXPECT_EQ(program.session().forwardChain.depth(), 0);
  EXPECT_EQ(document().topLine, 0);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(console.beepCount(), 1) << "F found nothing ahead";
}

// A later load must bring its own links and nothing of the document before:
// fewer links than that one had, or none for a new document.
TEST_F(ChooseDocumentTest, EachLoadBringsOnlyItsOwnLinks) {
  dir.write("A.TXT", numberedLines(10));
  writeIndex("A.QVF", "A.TXT", 10, {{1, 1, 4, 5}, {2, 1, 4, 6}, {3, 1, 4, 7}});
  dir.write("B.TXT", numberedLines(10));
  writeIndex("B.QVF", "B.TXT", 10, {{2, 1, 4, 8}});
  dir.write("C.TXT", numberedLines(10));
  runUntilWaiting("a");
  ASSERT_EQ(document().linkCount, 3);
  EXPECT_COLOURS(3, 1, 4, 0, 7);

  // With two indexes in the directory the program asks for a name, so one has to be typed here.
  console.pressKeys({'L', 'n'});
  console.typeLine("b");
  resume();
  ASSERT_EQ(document().indexName, "B.QVF");
  ASSERT_EQ(document().linkCount, 1);
  EXPECT_EQ(document().links.linkLine[1], 2);
  EXPECT_EQ(document().links.linkDestination[1], 8);
  // Entries past the link count must read as zero, not merely be ignored. The document before had
  // filled entries 2 and 3.
  for (int k = 2; k <= 3; ++k) {
    EXPECT_EQ(document().links.linkLine[k], 0) << k;
    EXPECT_EQ(document().links.linkDestination[k], 0) << k;
  }
  EXPECT_COLOURS(1, 1, 4, 15, 0);
  EXPECT_COLOURS(2, 1, 4, 0, 7);
  EXPECT_COLOURS(3, 1, 4, 15, 0);

  // C.TXT has no index, so the name is followed at once by the loaded page, and the last key saves
  // it.
  console.pressKeys({'L', 'y'});
  console.typeLine("C.TXT");
  console.pressKey('d');
  resume();
  ASSERT_EQ(document().indexName, "C.QVF");
  EXPECT_EQ(document().linkCount, 0);
  EXPECT_EQ(document().links.linkLine[1], 0);
  EXPECT_COLOURS(2, 1, 4, 15, 0);
  EXPECT_EQ(dir.read("C.QVF"), "C.TXT\r\n10\r\n0\r\n");
}

// All of these must reach STORY.QVF: the extension is added when it is absent, case does not
// matter, and blanks in front are dropped.
INSTANTIATE_TEST_SUITE_P(Names, IndexArgumentTest, ::testing::Values("story", "story.qvf", "  STORY.QVF"));

TEST_F(ChooseDocumentTest, AMissingArgumentIndexIsReportedAndTheIndexPromptFollows) {
  dir.write("STORY.TXT", numberedLines(3));
  writeIndex("STORY.QVF", "STORY.TXT", 3);
  ASSERT_TRUE(startWaitsForInput("gone"));
  // The argument is reported in capitals and with its extension, as the index name that was looked
  // for.
  EXPECT_EQ(columnOf(RowAfterTitle, "File GONE.QVF not found."), 28);
  // The prompt comes although STORY.QVF is the only index here. A lone index is loaded unasked
  // after the new-file question, but not after an argument that was not found.
  EXPECT_EQ(row(RowAfterTitle + 1), "File name?");
  EXPECT_EQ(console.beepCount(), 1);

  console.typeLine("story");
  runUntilScriptEnds(program, NextStep::indexPrompt());
  EXPECT_EQ(document().indexName, "STORY.QVF");
  EXPECT_EQ(row(1), "Line 1");
}

TEST_F(ChooseDocumentTest, NoIndexInTheDirectoryEndsTheProgram) {
  dir.write("STORY.TXT", numberedLines(3));
  // The text in the directory does not help: answering that the file is not new requires an index,
  // and without one the program ends with status 1.
  console.pressKey('n');
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(columnOf(10, "No Quillvane files found. Program Aborting."), 18);
}

TEST_F(ChooseDocumentTest, TheOnlyIndexIsLoadedWithoutAListOrPrompt) {
  dir.write("STORY.TXT", numberedLines(3));
  writeIndex("STORY.QVF", "STORY.TXT", 3);
  console.pressKey('N');
  runUntilWaiting();
  EXPECT_EQ(document().indexName, "STORY.QVF");
  EXPECT_EQ(row(1), "Line 1");
}

TEST_F(ChooseDocumentTest, SeveralIndexesAreListedWithoutExtensionsAndAskedFor) {
  for (const char* name : {"A", "B", "C"}) {
    dir.write(std::string(name) + ".TXT", numberedLines(2));
    writeIndex(std::string(name) + ".QVF", std::string(name) + ".TXT", 2);
  }
  // A hidden index must not show up in the list, which would otherwise have four names.
  dir.write(".HIDDEN.QVF", "x");
  console.pressKey('n');
  // The empty line answers the first index prompt. Here the same prompt is repeated, whereas an
  // empty name at the text prompt goes back to the new-file question.
  console.typeLine("");
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(row(1), "");
  EXPECT_EQ(columnOf(2, "Quillvane files found on disk are:"), 23);
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "A             B             C");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "File name?");
  EXPECT_EQ(row(7), "File name?") << "an empty answer asks again on the next row";

  console.typeLine("b");
  runUntilScriptEnds(program, NextStep::indexPrompt());
  EXPECT_EQ(document().indexName, "B.QVF");
  EXPECT_EQ(document().textName, "B.TXT");
}

TEST_F(ChooseDocumentTest, AnIndexWhoseTextIsMissingEndsTheProgramNamingBoth) {
  // Only the index is written. No key is queued because this ending does not wait for one, unlike
  // the report that begins with an error number.
  writeIndex("STORY.QVF", "GONE.TXT", 3);
  EXPECT_EQ(runProgram("story"), 1);
  EXPECT_EQ(columnOf(RowAfterTitle, "The file GONE.TXT specified by STORY.QVF"), 20);
  EXPECT_EQ(columnOf(RowAfterTitle + 1, "is missing. Program aborting."), 26);
  EXPECT_EQ(console.beepCount(), 1);
}

// --- Long names in messages ----------------------------------------------

// The text of a row that a message fills: it begins and ends with the fixed
// parts, the name between them gave way in its middle, and the row is full.
void expectShortenedRow(const std::string& text, const std::string& before, const std::string& after) {
  // The row has 80 columns, and a shortened name must use all of them: fewer would cut more than
  // needed, more would run on to the next row.
  EXPECT_EQ(text.size(), 80u) << text;
  EXPECT_EQ(text.substr(0, before.size()), before) << text;
  // This must come before the subtraction below. The sizes are unsigned, so a row shorter than the
  // ending would give a huge start position and substr would throw.
  ASSERT_GE(text.size(), after.size());
  EXPECT_EQ(text.substr(text.size() - after.size()), after) << text;
  EXPECT_NE(text.find("..."), std::string::npos) << text;
}

TEST_F(ChooseDocumentTest, LongNamesGiveWayInTheirMiddleSoThatEachMessageKeepsToItsRow) {
  // With 70 letters any message naming these files is too long. The first one would need 5 + 75 +
  // 11 = 91 columns for the name with the added x and its extension.
  const std::string stem(70, 'L');
  const std::string text = stem + ".TXT";
  const std::string index = stem + ".QVF";
  // A line of 80 characters is one more than is accepted, so opening this text through OTHER.QVF
  // brings up the message about long lines.
  dir.write(text, std::string(80, 'x') + "\r\n");
  dir.write("OTHER.QVF", indexBytes(text, 1));
  dir.write("STORY.QVF", indexBytes("STORY.TXT", 3, {{1, 1, 1, 0}, {1, 1, 1, 0}}).substr(0, 22));
  // The text named here is never written, so this index leads to the message about a missing text,
  // which has to hold two long names.
  dir.write(index, indexBytes(stem + "-GONE.TXT", 3));

  ASSERT_TRUE(startWaitsForInput(stem + "x"));
  expectShortenedRow(row(RowAfterTitle), "File " + stem.substr(0, 10), "LX.QVF not found.");
  EXPECT_EQ(row(RowAfterTitle + 1), "File name?");

  console.pressKeys({'n', 'Y'});
  EXPECT_EQ(runProgram(stem), 1);
  // In full the message would take 9 + 79 + 14 + 74 = 176 columns. Both names give way, and each
  // keeps its beginning and its end so that they can still be told apart.
  expectShortenedRow(row(RowAfterTitle), "The file LLL", "L.QVF");
  EXPECT_NE(row(RowAfterTitle).find("-GONE.TXT specified by LLL"), std::string::npos) << "both names keep their ends";
  EXPECT_EQ(centred(RowAfterTitle + 1), "is missing. Program aborting.");

  console.pressKeys({'n', 'Y'});
  EXPECT_EQ(runProgram("other"), 1);
  expectShortenedRow(row(10), "The file LLL", "L.TXT contains lines that are too long.");
  EXPECT_EQ(row(11), "");
}

TEST_F(ChooseDocumentTest, AnUnrecoverableErrorNamesALongFileWithinItsRow) {
  const std::string stem(75, 'D');
  // The index announces two links and ends there. No text is written, yet the failure reported is
  // the one in the index, which shows that the links are read before the text is opened.
  dir.write(stem + ".QVF", "STORY.TXT\r\n3\r\n2\r\n");
  console.pressKey('k');
  EXPECT_EQ(runProgram(stem), 1);
  EXPECT_EQ(row(RowAfterTitle), "Error #  62 . Cannot recover. Program aborted.");
  // The words before the name take 52 columns and the name has 79, so only 28 columns are left for
  // what remains of it.
  expectShortenedRow(row(RowAfterTitle + 1), "Input past end of file while reading the link index DDD", "DD.QVF");
  EXPECT_EQ(row(RowAfterTitle + 2), "Hit any key to return to system");
}

TEST_F(ChooseDocumentTest, AnIndexWithFewerNumbersThanItAnnouncesCannotBeRecovered) {
  dir.write("STORY.TXT", numberedLines(3));
  // Two links are announced but the numbers of only one follow, so the read runs out at the start
  // of the second.
  dir.write("STORY.QVF", "STORY.TXT\r\n3\r\n2\r\n1\r\n1\r\n3\r\n0\r\n");
  console.pressKey('k');
  EXPECT_EQ(runProgram("story"), 1);
  EXPECT_EQ(row(RowAfterTitle), "Error #  62 . Cannot recover. Program aborted.");
  EXPECT_EQ(row(RowAfterTitle + 1), "Input past end of file while reading the link index STORY.QVF");
  EXPECT_EQ(row(RowAfterTitle + 2), "Hit any key to return to system");
  EXPECT_TRUE(console.scriptEmpty()) << "the key was waited for";
}

TEST_F(ChooseDocumentTest, AnIndexOfHundredsOfMegabytesIsTheDamagedIndexReport) {
  dir.write("STORY.TXT", numberedLines(3));
  dir.write("STORY.QVF", "STORY.TXT\r\n3\r\n0\r\n");
  // The first three lines alone would be a valid index without links. The file is grown with zero
  // bytes, and the report must be number 9, not the 62 of an index that is too short.
  std::filesystem::resize_file(dir / "STORY.QVF", 500ull << 20);  // sparse: nothing written
  console.pressKey('k');
  EXPECT_EQ(runProgram("story"), 1);
  EXPECT_EQ(row(RowAfterTitle), "Error #  9 . Cannot recover. Program aborted.");
  EXPECT_EQ(row(RowAfterTitle + 1), "Subscript out of range while reading the link index STORY.QVF");
  EXPECT_EQ(document().window.firstLine(), 0) << "nothing of it was loaded";
}

TEST_F(ChooseDocumentTest, ATextShorterThanItsIndexSaysCannotBeRecovered) {
  dir.write("STORY.TXT", numberedLines(3));
  writeIndex("STORY.QVF", "STORY.TXT", 10);
  console.pressKey('k');
  EXPECT_EQ(runProgram("story"), 1);
  // The loading message on row 10 shows that the index was accepted. The failure comes afterwards,
  // while the text is read, and is therefore reported one row lower.
  EXPECT_EQ(columnOf(10, "Loading data. Please wait."), 27);
  EXPECT_EQ(row(11), "Error #  62 . Cannot recover. Program aborted.");
}

// --- The line tests ---------------------------------------------------------

struct LineCase {
  std::string line;
  // Pairs of row number and expected contents. A row that is not listed is not checked.
  std::vector<std::pair<int, std::string>> rows;  // rows of the report
};

struct LineTestTest : ChooseDocumentTest, ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTestTest, AFaultyLineEndsTheLoadWithItsReport) {
  // Good lines stand around the faulty one, so the fault has to be found in the middle of a text
  // and not just on its first line.
  dir.write("BAD.TXT", "fine\r\n" + GetParam().line + "\r\nafter\r\n");
  newDocumentOver("BAD.TXT");
  EXPECT_EQ(runProgram(), 1);
  for (const auto& [r, text] : GetParam().rows) EXPECT_EQ(row(r), text) << "row " << r;
  // The failed load must leave nothing behind: no index for the rejected text, and the text byte
  // for byte as it was.
  EXPECT_FALSE(dir.exists("BAD.QVF"));
  EXPECT_EQ(dir.read("BAD.TXT"), "fine\r\n" + GetParam().line + "\r\nafter\r\n");
}

const std::string TooLong = std::string(14, ' ') + "The file BAD.TXT contains lines that are too long.";
const std::string WillNotWork = std::string(19, ' ') + "This file will not work with Quillvane.";
const std::string Ending = std::string(15, ' ') + "Program ending to allow you to modify the file.";

// The third line has both faults, a tab and a length of 91, and the tab is the one reported. Shown
// in full it fills row 11 with 80 characters and puts 11 on row 12, so everything below stands one
// row lower than in the second case.
INSTANTIATE_TEST_SUITE_P(
    Faults, LineTestTest,
    ::testing::Values(
        LineCase{std::string(80, 'x'), {{10, TooLong}, {11, ""}, {12, WillNotWork}, {13, Ending}}},
        LineCase{"a\tb",
                 {{10, std::string(35, ' ') + "The line"},
                  {11, "a\tb"},
                  {12, std::string(27, ' ') + "contains tab characters."},
                  {13, ""},
                  {14, WillNotWork},
                  {15, Ending}}},
        LineCase{"\t" + std::string(90, 'y'),
                 {{10, std::string(35, ' ') + "The line"},
                  {11, "\t" + std::string(79, 'y')},
                  {12, std::string(11, 'y')},
                  {13, std::string(27, ' ') + "contains tab characters."},
                  {15, WillNotWork}}}));

TEST_F(ChooseDocumentTest, ALineOfSeventyNineCharactersAndFormFeedsAreAccepted) {
  // 79 characters is the longest line accepted. The form feed is no fault either and appears as a
  // blank.
  dir.write("OK.TXT", std::string(79, 'x') + "\r\nform\ffeed\r\n");
  newDocumentOver("OK.TXT");
  runUntilWaiting();
  EXPECT_EQ(row(1), std::string(79, 'x'));
  EXPECT_EQ(row(2), "form feed");
}

TEST_F(ChooseDocumentTest, LinesBeyondTheFirst750AreNotTested) {
  dir.write("BIG.TXT", numberedLines(750) + "\t" + std::string(100, 'z') + "\r\n");
  newDocumentOver("BIG.TXT");
  console.pressKey(Key::End);
  runUntilWaiting();
  EXPECT_EQ(document().lineCount, 751);
  EXPECT_EQ(document().topLine, 727);
  // The first column is skipped because the tab stands there; 79 of the 100 letters then fit in
  // the row.
  EXPECT_EQ(row(24).substr(1), std::string(79, 'z')) << "cut at the edge of its row";
  EXPECT_EQ(row(25), Legend);
}

// --- Leaving a changed document ------------------------------------------------

struct LeavingTest : ChooseDocumentTest {
  void SetUp() override {
    dir.write("STORY.TXT", numberedLines(3));
    writeIndex("STORY.QVF", "STORY.TXT", 3, {{1, 1, 4, 2}});
    // The changed mark is set by hand below and no link is touched, so a correct save writes
    // exactly these bytes again.
    original = dir.read("STORY.QVF");
    runUntilWaiting("story");
    ASSERT_EQ(document().indexName, "STORY.QVF");
    document().modified = true;
  }
  static constexpr const char* Question = "File has been changed since last save. Save modified file (Y/N)?";
  std::string original;
};

TEST_F(LeavingTest, LoadAsksOnceAndAgainAtARestartAfterNo) {
  // The x and Esc do not answer the save question; N does. The empty name queued next leads back
  // to the new-file question, and on that way the save question is put a second time.
  console.pressKeys({'L', 'x', Key::Esc, 'N'});
  newDocumentOver("");
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(columnOf(1, "Files on disk are:"), 31) << "one question before the new-file question";
  EXPECT_EQ(row(4), "File name?");
  EXPECT_EQ(columnOf(25, Question), 8) << "N kept the changes unsaved, so the restart asks again";
  EXPECT_EQ(failing.replaced, 0);
  EXPECT_TRUE(document().modified);

  console.pressKey('Y');
  // This run enters at the choice of a document, where Y answers the repeated save question. The
  // save clears the changed mark and the new-file question follows.
  ASSERT_TRUE(waitsForInput(NextStep::chooseDocument()));
  EXPECT_EQ(failing.replaced, 1);
  EXPECT_FALSE(document().modified);
  EXPECT_EQ(dir.read("STORY.QVF"), original);
  EXPECT_EQ(columnOf(10, "Is this a new file (Y/N)? "), 27);
}

TEST_F(LeavingTest, TheFileNamePromptShowsTheCursorTheSaveQuestionHid) {
  console.pressKeys({'L', 'N', 'y'});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(row(4), "File name?");
  EXPECT_TRUE(console.cursorVisible());
  EXPECT_EQ(console.currentRow(), 4);
  EXPECT_EQ(console.currentColumn(), 12);
}

TEST_F(LeavingTest, QuitAfterNoLeavesTheIndexAlone) {
  console.pressKeys({'Q', 'n'});
  EXPECT_EQ(resumeToEnd(), 0);
  EXPECT_EQ(failing.replaced, 0);
  EXPECT_EQ(columnOf(25, Question), 8);
}

TEST_F(LeavingTest, QuitAfterYesSaves) {
  // The links are unchanged, so a save that never happened would leave a file that looks right.
  // The stale contents make the difference visible.
  dir.write("STORY.QVF", "stale");
  takeIndexAsRead();
  console.pressKeys({'q', 'y'});
  EXPECT_EQ(resumeToEnd(), 0);
  EXPECT_EQ(dir.read("STORY.QVF"), original);
}

TEST_F(LeavingTest, AnUnchangedIndexIsNotAskedAbout) {
  document().modified = false;
  console.pressKey('Q');
  EXPECT_EQ(resumeToEnd(), 0);
  EXPECT_EQ(row(25), Legend);
}

// --- Esc at a file-name prompt ---------------------------------------------

TEST_F(LeavingTest, EscAtEitherPromptAfterLoadGoesBackToTheDocumentAsItWas) {
  // A second index is needed, since a lone one would be loaded without the index prompt at which
  // Esc is to be pressed.
  dir.write("LONG.TXT", numberedLines(40));
  writeIndex("LONG.QVF", "LONG.TXT", 40);
  struct Case {
    const char* name;
    KeyCode newFile;  // the answer to "Is this a new file"
    std::vector<KeyCode> typedFirst;
  };
  for (const Case& c : {Case{"text prompt", 'y', {'a', 'b'}}, Case{"index prompt", 'n', {}},
                        Case{"index prompt after a miss", 'n', {'x', Key::Enter}}}) {
    document().topLine = 1;
    console.pressKey(Key::Down);
    console.pressKeys({'L', 'N', c.newFile});
    for (KeyCode k : c.typedFirst) console.pressKey(k);
    console.pressKey(Key::Esc);
    resume();
    EXPECT_EQ(document().indexName, "STORY.QVF") << c.name;
    EXPECT_TRUE(document().modified) << c.name << ": N kept the changes, still unsaved";
    EXPECT_EQ(document().linkCount, 1) << c.name;
    EXPECT_EQ(document().topLine, 1) << c.name;
    EXPECT_EQ(row(1), "Line 2") << c.name;
    EXPECT_EQ(row(25), Legend) << c.name;
    EXPECT_EQ(state().selection.activity, "") << c.name;
    EXPECT_EQ(failing.replaced, 0) << c.name;
    EXPECT_EQ(dir.read("STORY.QVF"), original) << c.name;
  }
  console.pressKeys({'Q', 'n'});
  EXPECT_EQ(resumeToEnd(), 0) << "Q still asks about the unsaved changes";
  EXPECT_EQ(columnOf(25, Question), 8);
}

TEST_F(ChooseDocumentTest, EscAtAPromptAtStartUpEndsTheProgram) {
  // Two indexes make the index prompt appear; with one, the answer n would load it and there would
  // be nothing to escape from.
  dir.write("A.TXT", numberedLines(2));
  writeIndex("A.QVF", "A.TXT", 2);
  writeIndex("B.QVF", "A.TXT", 2);
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    std::string argument;
  };
  for (const Case& c : {Case{"text prompt", {'y', 'z', Key::Esc}, ""}, Case{"index prompt", {'n', Key::Esc}, ""},
                        Case{"after a mistyped argument", {Key::Esc}, "nothere"}}) {
    console.pressKeys({'n', 'Y'});
    for (KeyCode k : c.keys) console.pressKey(k);
    // No document is open yet, so Esc has no page to return to and ends the program, with status 0
    // because nothing failed.
    EXPECT_EQ(runProgram(c.argument), 0) << c.name;
    EXPECT_EQ(row(10), "") << c.name << ": the screen cleared as Q leaves it";
    EXPECT_EQ(document().window.firstLine(), 0) << c.name;
  }
}

}  // namespace

namespace {

TEST_F(ChooseDocumentTest, UnderAUtf8LocaleNamesAreTypedAndListedInUtf8) {
  console.setUtf8Locale(true);
  dir.write("caf\xC3\xA9.txt", "un caf\xC3\xA9\r\n");
  console.pressKey('y');
  console.typeUtf8("caf\xC3\xA9.txt");
  // typeUtf8 leaves the line unfinished, so Enter is queued separately before the key that saves.
  console.pressKeys({Key::Enter, 'd'});
  runUntilWaiting();
  EXPECT_EQ(document().textName, "caf\xC3\xA9.txt");
  EXPECT_EQ(dir.read("caf\xC3\xA9.QVF"), "caf\xC3\xA9.txt\r\n1\r\n0\r\n");
  EXPECT_EQ(console.rowUtf8(1), "un caf\xC3\xA9");
}

TEST_F(ChooseDocumentTest, TheListShowsAUtf8NameAsItsCharacters) {
  console.setUtf8Locale(true);
  // The name is six bytes before its extension but three characters, so a list written byte by
  // byte would show something else.
  dir.write("\xD0\xB4\xD0\xBE\xD0\xBC.txt", "x\r\n");  // дом.txt
  console.pressKey('y');
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(console.rowUtf8(3), "\xD0\xB4\xD0\xBE\xD0\xBC.txt");
}

}  // namespace

namespace {

std::string accented(int count) {
  // Each letter is two bytes, so the result has twice as many bytes as letters.
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xC3\xA9";
  return text;
}

TEST_F(ChooseDocumentTest, SeventyNineAccentedLettersAreAcceptedAndEightyRefused) {
  // The line is 158 bytes long and still accepted, because the limit counts characters and not
  // bytes.
  dir.write("OK.TXT", accented(79) + "\r\n");
  newDocumentOver("OK.TXT");
  runUntilWaiting();
  EXPECT_EQ(console.rowUtf8(1), accented(79));
  EXPECT_EQ(row(25), Legend);
}

TEST_F(ChooseDocumentTest, EightyAccentedLettersAreALineTooLong) {
  // One letter more than the longest accepted line, and the same report as for 80 plain
  // characters.
  dir.write("BAD.TXT", "fine\r\n" + accented(80) + "\r\n");
  newDocumentOver("BAD.TXT");
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(row(10), std::string(14, ' ') + "The file BAD.TXT contains lines that are too long.");
  EXPECT_FALSE(dir.exists("BAD.QVF"));
}

TEST_F(ChooseDocumentTest, ATabLineOfAUtf8TextIsShownAsItsCharacters) {
  // The tab stands between a two-byte and a three-byte character; both must come out whole on row
  // 11, where the report shows the faulty line.
  dir.write("TAB.TXT", "caf\xC3\xA9\t\xE6\x97\xA5\r\n");
  newDocumentOver("TAB.TXT");
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(console.rowUtf8(11), "caf\xC3\xA9\xE2\x97\x8B\xE6\x97\xA5") << "the tab as its glyph";
}

}  // namespace
