/*
 * Makes chosen file operations fail, or spoils the files themselves, and checks how the running
 * program answers. Depending on the failure it ends with a message, reports and draws the page
 * again, or asks for a fix on row 25 and repeats the interrupted step at the space bar. The
 * failure is set after the document is loaded, unless the load itself is to fail, and the queued
 * keys first trigger the operation and then answer the report. Saves have their own rules: the old
 * index stays until the new one is complete, and Esc gives up the save together with the quit or
 * load that wanted it.
 */
#include "authoring/error_trap.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/program_test.h"
#include "document/error_code.h"
#include "document/link_index.h"

namespace {

using namespace ErrorCode;
using Fault = FaultyFileSystem::Fault;

const std::string Legend = AuthoringLegend;

struct ErrorTrapTest : WholeProgramTest {
  // A text of `lines` lines with its index, loaded from the command line;
  // the program waits in the command loop.
  void loadText(int lines, const std::vector<LinkEntry>& links = {}) {
    dir.write("TEXT.TXT", numberedLines(lines));
    writeIndex("TEXT.QVF", "TEXT.TXT", lines, links);
    // Kept as the bytes a correct save must produce. The member hides the free function of the
    // same name inside these tests, which is why that one is called with :: further down.
    indexBytes = dir.read("TEXT.QVF");
    runUntilWaiting("text");
    // A failed ASSERT leaves only this helper; the test that called it would still go on.
    ASSERT_EQ(document().lineCount, lines);
  }
  std::string indexBytes;
};

// --- The not-found group ------------------------------------------------

TEST_F(ErrorTrapTest, NoFilesToListForANewDocument) {
  // The fault carries an error code and, last, the number of times it occurs; after that the
  // operation works again.
  failing.listing = Fault{FileNotFound, 0, 1};
  console.pressKey('y');
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(columnOf(10, "No files found. Program aborting."), 24);
  EXPECT_EQ(console.beepCount(), 1);
}

TEST_F(ErrorTrapTest, AMissingFileWhileListingIndexesIsUndefined) {
  // The same kind of failure as above, but after the answer n. It gets the general message at the
  // top of a cleared screen instead of the one about missing files.
  failing.listing = Fault{PathNotFound, 0, 1};
  console.pressKey('n');
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(columnOf(1, "Undefined file not found. Program aborting."), 18);
  for (int r = 2; r <= 24; ++r) EXPECT_EQ(row(r), "") << "row " << r;
}

TEST_F(ErrorTrapTest, ATextThatVanishesBeforeAReloadIsUndefined) {
  // The window in memory holds 750 lines. With 1000 lines, End needs some that are not there and
  // has to open the text again, so the removal is noticed only at that key.
  loadText(1000);
  std::filesystem::remove(dir.path() + "/TEXT.TXT");
  console.pressKey(Key::End);
  EXPECT_EQ(resumeToEnd(), 1);
  EXPECT_EQ(columnOf(1, "Undefined file not found. Program aborting."), 18);
}

// --- The hardware group --------------------------------------------------

TEST_F(ErrorTrapTest, MissingHardwareIsReportedUntilTheSpaceBar) {
  loadText(1000);
  failing.opening = Fault{DeviceUnavailable, 0, 1};
  // End causes the failing reload. The x is not accepted at the report, so the program is still
  // waiting when the keys run out.
  console.pressKeys({Key::End, 'x'});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(columnOf(10, "You do not have necessary hardware to do this."), 17);
  EXPECT_EQ(columnOf(25, "Press space bar to continue."), 26);
  EXPECT_EQ(row(1), "");
}

TEST_F(ErrorTrapTest, AfterMissingHardwareThePageIsDrawnAgain) {
  loadText(1000);
  failing.opening = Fault{IllegalFunctionCall, 0, 1};
  console.pressKeys({Key::End, ' '});
  resume();
  EXPECT_EQ(document().topLine, 976);
  EXPECT_EQ(row(1), "Line 977");
  EXPECT_EQ(row(25), Legend);
}

TEST_F(ErrorTrapTest, EscAtTheHardwareReportEndsTheProgram) {
  loadText(1000);
  failing.opening = Fault{DeviceUnavailable, 0, 1};
  // Esc ends the program at this report, and with status 0. At a request to fix a disk it does
  // not.
  console.pressKeys({Key::End, Key::Esc});
  EXPECT_EQ(resumeToEnd(), 0);
}

// --- The retry group --------------------------------------------------------

struct RetryCase {
  int code;
  // The beginning of the request; the tests add the closing words about the space bar.
  const char* request;
};

struct RetryTextTest : ErrorTrapTest, ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTextTest, TheStatusRowAsksForTheFixAndOnlyTheSpaceBarAnswers) {
  // A single index would be loaded at once, so the listing that fails is all that keeps the
  // program at the request.
  dir.write("ONE.QVF", "ONE.TXT\r\n1\r\n0\r\n");
  failing.listing = Fault{GetParam().code, 0, 1};
  console.pressKey('n');
  console.pressKeys({'x', Key::Esc, Key::Enter, 'y', Key::Up});
  ASSERT_TRUE(startWaitsForInput()) << "Esc does not end the program here";
  const std::string request = std::string(GetParam().request) + " and press space bar.";
  // The request is centred by its length: one of 40 characters starts at column 40 - 20 = 20.
  const int column = 40 - static_cast<int>(request.size()) / 2;
  EXPECT_EQ(columnOf(25, request), column);
  EXPECT_COLOURS(25, column, column + static_cast<int>(request.size()) - 1, 15, 0);
  // One beep belongs to the request itself; the five keys that are not accepted add none.
  EXPECT_EQ(console.beepCount(), 1);
}

// Nine codes share five requests. The four device codes ask for the same thing, and a full disk is
// reported like too many files.
INSTANTIATE_TEST_SUITE_P(Codes, RetryTextTest,
                         ::testing::Values(RetryCase{DeviceTimeout, "Device not ready. Fix and"},
                                           RetryCase{DeviceFault, "Device not ready. Fix and"},
                                           RetryCase{OutOfPaper, "Device not ready. Fix and"},
                                           RetryCase{DeviceIoError, "Device not ready. Fix and"},
                                           RetryCase{DiskMediaError, "Bad disk. Replace"},
                                           RetryCase{DiskFull, "Disk full. Replace"},
                                           RetryCase{TooManyFiles, "Disk full. Replace"},
                                           RetryCase{PermissionDenied, "Disk write protected. Change disk"},
                                           RetryCase{DiskNotReady, "Disk not ready. Fix"}));

TEST_F(ErrorTrapTest, ARetriedListingGoesOnToLoadTheOnlyIndex) {
  loadText(3);
  // The listing fails twice, so the first space bar leads to a second request and the next one to
  // a listing that works. As there is one index, it is then loaded without a prompt.
  failing.listing = Fault{DiskMediaError, 0, 2};
  console.pressKeys({'L', 'n', ' ', ' '});
  resume();
  EXPECT_EQ(console.beepCount(), 2) << "a second failure is trapped again";
  EXPECT_EQ(document().indexName, "TEXT.QVF");
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(25), Legend);
}

TEST_F(ErrorTrapTest, AfterARetriedListingTheIndexPromptShowsTheCursor) {
  // No text is written for these indexes, which does no harm because the run stops at the prompt
  // before either is opened.
  for (const char* name : {"A.QVF", "B.QVF"}) writeIndex(name, "TEXT.TXT", 3);
  failing.listing = Fault{DiskNotReady, 0, 1};
  console.pressKeys({'n', ' '});
  ASSERT_TRUE(startWaitsForInput());
  EXPECT_EQ(row(4), "A             B");
  EXPECT_EQ(row(6), "File name?");
  EXPECT_EQ(row(25), "") << "the request is gone";
  EXPECT_TRUE(console.cursorVisible()) << "the request hid it";
}

TEST_F(ErrorTrapTest, ARetriedReadAtLoadFillsTheWindowWhole) {
  dir.write("TEXT.TXT", numberedLines(800));
  writeIndex("TEXT.QVF", "TEXT.TXT", 800);
  // The failure comes part way through the text, when some lines have already been read.
  failing.reading = Fault{DeviceIoError, 400, 1};
  console.pressKey(' ');
  runUntilWaiting("text");
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_EQ(document().window.firstLine(), 1);
  EXPECT_EQ(document().window.lastLine(), 750);
  EXPECT_EQ(document().window.windowLine(750), "Line 750");
  // One offset for each of the 800 lines. A retry that added to what the failed read had recorded
  // would end up with more.
  EXPECT_EQ(document().window.offsetCount(), 800);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(25), Legend);
}

TEST_F(ErrorTrapTest, ARetriedCountOfANewTextGoesOnToLoadIt) {
  dir.write("NEW.TXT", numberedLines(30));
  // The new text is being counted when the read fails. The retry must count from the beginning, or
  // the line count would not be 30.
  failing.reading = Fault{DiskNotReady, 10, 1};
  console.pressKey('y');
  console.typeLine("NEW.TXT");
  console.pressKey(' ');
  runUntilWaiting();
  EXPECT_EQ(document().lineCount, 30);
  EXPECT_EQ(document().indexName, "NEW.QVF");
  EXPECT_EQ(row(24), "Line 24");
}

TEST_F(ErrorTrapTest, AReloadThatFailsInAPageDrawAsksForTheFix) {
  loadText(1000);
  failing.opening = Fault{DiskNotReady, 0, 1};
  // The x is ignored, so the request still stands when the state is checked.
  console.pressKeys({Key::End, 'x'});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(row(25), std::string(19, ' ') + "Disk not ready. Fix and press space bar.");
  EXPECT_EQ(document().window.firstLine(), 1) << "the window is as it was";
}

TEST_F(ErrorTrapTest, AfterTheSpaceBarTheReloadIsMadeAndThePageDrawn) {
  loadText(1000);
  failing.opening = Fault{DiskNotReady, 0, 1};
  console.pressKeys({Key::End, ' '});
  resume();
  EXPECT_EQ(document().topLine, 976);
  EXPECT_EQ(document().window.firstLine(), 251);
  EXPECT_EQ(document().window.lastLine(), 1000);
  EXPECT_EQ(row(1), "Line 977");
  EXPECT_EQ(row(24), "Line 1000");
  EXPECT_EQ(row(25), Legend);
}

TEST_F(ErrorTrapTest, AReloadThatFailsInAOneRowScrollDrawsThatRowAndPutsTheLegendBack) {
  loadText(1000);
  document().topLine = 726;
  ASSERT_TRUE(waitsForInput(NextStep::drawPage()));
  failing.opening = Fault{DeviceTimeout, 0, 1};
  console.pressKeys({Key::CtrlPgDn, ' '});
  resume();
  EXPECT_EQ(document().topLine, 727);
  // Row 23 comes from the scroll and row 24 from the reload after the retry. Together they show
  // that the row was neither skipped nor scrolled twice.
  EXPECT_EQ(row(23), "Line 750");
  EXPECT_EQ(row(24), "Line 751");
  EXPECT_EQ(document().window.lastLine(), 1000);
  EXPECT_EQ(row(25), Legend);
}

struct SaveRetryCase {
  const char* name;
  int code;
  bool atCreate;  // the failure comes when the file is created, else at a write
  const char* request;
};

struct SaveRetryTest : ErrorTrapTest, ::testing::WithParamInterface<SaveRetryCase> {
  void SetUp() override {
    loadText(40, {{1, 1, 4, 20}, {3, 2, 5, 0}, {39, 1, 7, 2}});
    // Contents that no save would produce, so that any early write to the index would be noticed.
    dir.write("TEXT.QVF", "the old index");
    takeIndexAsRead();
    // A failure at a write is set to come only after writing has begun, so a partly written index
    // exists at that moment.
    Fault fault{GetParam().code, GetParam().atCreate ? 0 : 2, 1};
    (GetParam().atCreate ? failing.creating : failing.writing) = fault;
  }
};

TEST_P(SaveRetryTest, TheOldIndexStandsUntilTheRetry) {
  console.pressKeys({'D', 'x', Key::Enter});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  const std::string request = std::string(GetParam().request) + " and press space bar.";
  EXPECT_EQ(columnOf(25, request), 40 - static_cast<int>(request.size()) / 2);
  // The new index replaces the old one only when it is complete; a failure at any earlier point
  // leaves the old bytes.
  EXPECT_EQ(dir.read("TEXT.QVF"), "the old index");
}

TEST_P(SaveRetryTest, TheRetryWritesTheWholeIndex) {
  document().modified = true;
  console.pressKeys({'D', 'x', ' '});
  resume();
  // The retry writes from the first line and does not continue where the write stopped. The file
  // is replaced once, by the attempt that succeeded.
  EXPECT_EQ(dir.read("TEXT.QVF"), indexBytes);
  EXPECT_EQ(failing.replaced, 1);
  EXPECT_FALSE(document().modified);
  EXPECT_EQ(row(25), Legend);
  EXPECT_EQ(row(1), "Line 1");
}

TEST_P(SaveRetryTest, AQuitThatSavesIsRetriedAndThenEnds) {
  document().modified = true;
  // The space bar repeats the save, and the quit that was waiting for it then goes on to its
  // normal end.
  console.pressKeys({'Q', 'Y', ' '});
  EXPECT_EQ(resumeToEnd(), 0);
  EXPECT_EQ(dir.read("TEXT.QVF"), indexBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveRetryTest,
    ::testing::Values(SaveRetryCase{"DiskFull", DiskFull, false, "Disk full. Replace"},
                      SaveRetryCase{"WriteProtected", PermissionDenied, true, "Disk write protected. Change disk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(SaveRetryTest, EscAtTheRequestGoesBackToThePageUnsaved) {
  document().modified = true;
  console.pressKeys({'D', 'x', Key::Esc});
  resume();
  EXPECT_EQ(dir.read("TEXT.QVF"), "the old index");
  // The document stays marked as changed, so a later quit or load will still ask about it.
  EXPECT_TRUE(document().modified);
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(25), Legend);
}

// Every other failure of a save asks for the fix in the same form, naming
// the index, instead of ending the program.
struct SaveFailureCase {
  int code;
  // Serves only to name the case in a failure message.
  const char* what;
};

struct SaveFailureTest : ErrorTrapTest, ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailureTest, AnyOtherFailureAsksToFixItNamingTheIndex) {
  loadText(40, {{1, 1, 4, 20}});
  document().modified = true;
  failing.creating = Fault{GetParam().code, 0, 1};
  console.pressKeys({'D', 'x', Key::Enter});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst())) << GetParam().what;
  const std::string request = "Cannot save TEXT.QVF. Fix it and press space bar.";
  // The request has 49 characters with this name, so it starts at column 40 - 24 = 16.
  EXPECT_EQ(columnOf(25, request), 40 - static_cast<int>(request.size()) / 2) << GetParam().what;
  EXPECT_EQ(console.beepCount(), 1);
  EXPECT_TRUE(document().modified);
}

TEST_F(ErrorTrapTest, ALongIndexNameGivesWayInItsMiddleSoTheRequestFitsTheStatusRow) {
  loadText(40);
  // The name has 62 characters and the fixed words 41, together 103. That leaves 80 - 41 = 39
  // columns for the name, its three dots included.
  const std::string longName = "A_VERY_LONG_DIRECTORY_NAME_FOR_NOTES/AND_A_LONG_INDEX_NAME.QVF";
  document().indexName = longName;
  document().modified = true;
  failing.creating = Fault{PathNotFound, 0, 1};
  console.pressKeys({'D'});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  const std::string shown = row(25);
  EXPECT_EQ(shown.size(), 80u) << shown;
  EXPECT_EQ(shown.rfind("Cannot save A_VERY", 0), 0u) << shown;
  EXPECT_NE(shown.find("...", 0), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("INDEX_NAME.QVF. Fix it and press space bar.")) << shown;
  EXPECT_EQ(row(24), "Line 24") << "nothing ran on into the page";
}

TEST_P(SaveFailureTest, TheSpaceBarRetriesTheSave) {
  loadText(40, {{1, 1, 4, 20}});
  // One destination is changed, so the file written by the retry differs from the original and
  // cannot be confused with it.
  document().links.linkDestination[1] = 30;
  document().modified = true;
  failing.creating = Fault{GetParam().code, 0, 1};
  console.pressKeys({'D', 'x', ' '});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst())) << GetParam().what;
  // The last four bytes of the original are 20 and its line end; they are exchanged for the new
  // destination.
  EXPECT_EQ(dir.read("TEXT.QVF"), indexBytes.substr(0, indexBytes.size() - 4) + "30\r\n") << GetParam().what;
  EXPECT_FALSE(document().modified);
  EXPECT_EQ(row(25), Legend);
}

// Several of these codes end the program or bring the hardware report when another file operation
// fails. During a save they must all lead to the request, as ending would lose the links.
INSTANTIATE_TEST_SUITE_P(Codes, SaveFailureTest,
                         ::testing::Values(SaveFailureCase{PathFileAccessError, "path or file access"},
                                           SaveFailureCase{FileNotFound, "file not found"},
                                           SaveFailureCase{PathNotFound, "path not found"},
                                           SaveFailureCase{BadFileName, "bad file name"},
                                           SaveFailureCase{OutOfMemory, "out of memory"},
                                           SaveFailureCase{InputPastEnd, "input past end"},
                                           SaveFailureCase{DeviceUnavailable, "device unavailable"},
                                           SaveFailureCase{IllegalFunctionCall, "illegal function call"},
                                           SaveFailureCase{BadFileNumber, "bad file number"}));

struct DirectoryAsIndexTest : ErrorTrapTest {
  void SetUp() override {
    loadText(40, {{1, 1, 4, 20}, {3, 2, 5, 0}});
    std::filesystem::remove(dir / "TEXT.QVF");
    // A directory in the place of the index is a real failure that lasts until it is removed,
    // unlike the faults above that stop after a set number of times.
    std::filesystem::create_directory(dir / "TEXT.QVF");
    document().links.linkDestination[2] = 9;
    document().modified = true;
  }
  // The links as saved once the directory is gone.
  void expectSavedWhenPutRight() {
    // The directory is empty, so remove can delete it. The save that follows must contain both
    // links, the second with its new destination 9.
    std::filesystem::remove(dir / "TEXT.QVF");
    console.pressKey('D');
    resume();
    EXPECT_EQ(dir.read("TEXT.QVF"), "TEXT.TXT\r\n40\r\n2\r\n1\r\n1\r\n4\r\n20\r\n3\r\n2\r\n5\r\n9\r\n");
    EXPECT_FALSE(document().modified);
  }
};

TEST_F(DirectoryAsIndexTest, TheSaveAsksAgainAtEachSpaceBarAndEscGoesBackToThePage) {
  console.pressKeys({'D', ' ', ' '});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(centred(25), "Cannot save TEXT.QVF. Fix it and press space bar.");
  // The first attempt and the two retries each fail, giving three beeps.
  EXPECT_EQ(console.beepCount(), 3) << "each retry fails and asks again";
  console.pressKeys({'D', Key::Esc});
  resume();
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(row(25), Legend);
  EXPECT_TRUE(document().modified);
  EXPECT_EQ(document().linkCount, 2);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "TEXT.QVF"));
  EXPECT_EQ(dir.entries(), "TEXT.QVF TEXT.TXT") << "no temporary is left";
  expectSavedWhenPutRight();
}

TEST_F(DirectoryAsIndexTest, EscGivesUpTheQuitThatAskedForTheSave) {
  // Y asks for the save that fails. Esc then drops the quit too, since going on would lose the
  // changes.
  console.pressKeys({'Q', 'Y', Key::Esc});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst())) << "the program did not end";
  EXPECT_EQ(row(25), Legend);
  EXPECT_TRUE(document().modified);
  expectSavedWhenPutRight();
}

TEST_F(DirectoryAsIndexTest, EscGivesUpTheLoadThatAskedForTheSave) {
  // The load is given up in the same way: the old document stays open, with its links and its
  // changed mark.
  console.pressKeys({'L', 'Y', Key::Esc});
  ASSERT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(row(1), "Line 1") << "the same document's page";
  EXPECT_EQ(row(25), Legend);
  EXPECT_EQ(document().indexName, "TEXT.QVF");
  EXPECT_TRUE(document().modified);
  expectSavedWhenPutRight();
}

// --- The last branch ---------------------------------------------------------

TEST_F(ErrorTrapTest, AnUnknownFailureIsReportedAtThePrintPositionAndEndsAfterAKey) {
  loadText(1000);
  // The text is now shorter than the 1000 lines the program counted, so the reload for the last
  // page runs past its end.
  dir.write("TEXT.TXT", numberedLines(500));
  console.pressKeys({Key::End, Key::Esc});
  EXPECT_EQ(resumeToEnd(), 1) << "any key, Esc too, ends with status 1";
  EXPECT_EQ(row(1), "Error #  62 . Cannot recover. Program aborted.")
      << "a cleared page leaves the print position at row 1";
  EXPECT_EQ(row(2), "Input past end of file while reading TEXT.TXT for the page");
  EXPECT_EQ(row(3), "Hit any key to return to system");
  EXPECT_EQ(console.beepCount(), 1);
}

// A failure that ends the program leaves no one to save the links held, so
// they go to the rescue file as at the end of the terminal.
struct FatalWithUnsavedCase {
  const char* name;
  void (*spoil)(TempDir& dir);  // what happens to the text before the End
};

struct FatalWithUnsavedTest : ErrorTrapTest, ::testing::WithParamInterface<FatalWithUnsavedCase> {};

TEST_P(FatalWithUnsavedTest, TheUnsavedLinksAreRescued) {
  loadText(1000, {{1, 1, 4, 20}, {3, 1, 4, 0}});
  console.pressKey('U');
  GetParam().spoil(dir);
  // The space bar answers the report that waits for a key. When the text was removed, the program
  // ends without waiting.
  console.pressKeys({Key::End, ' '});
  EXPECT_EQ(resumeToEnd(), 1);
  EXPECT_EQ(dir.read("TEXT.QVF"), indexBytes) << "the index is not touched";
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), ::indexBytes("TEXT.TXT", 1000, {{3, 1, 4, 0}}));
  EXPECT_EQ(program.endNotice(), "the unsaved links were written to " + (dir / ".TEXT.QVF.rescue"));
}

// The two cases end the program in different ways, one through the numbered error report and one
// through the message about a missing file. The links must be rescued in both.
INSTANTIATE_TEST_SUITE_P(
    Failures, FatalWithUnsavedTest,
    ::testing::Values(
        FatalWithUnsavedCase{"CutShort", [](TempDir& dir) { dir.write("TEXT.TXT", numberedLines(500)); }},
        FatalWithUnsavedCase{"Removed", [](TempDir& dir) { std::filesystem::remove(dir.path() + "/TEXT.TXT"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
