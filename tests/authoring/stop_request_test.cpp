// Stops asked for from outside the keys: Ctrl+C acts as Q wherever the
// program waits; the end of the terminal or the system rescues unsaved links
// into a file that the next load of the index offers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "authoring/program_test.h"
#include "document/link_index.h"
#include "document/rescue_file.h"

namespace {

using Stop = StopRequest::Kind;

const std::string Legend = AuthoringLegend;
const std::string SaveQuestion = "File has been changed since last save. Save modified file (Y/N)?";
const std::string RescueQuestion = "Use the links rescued from an earlier run (Y/N)?";

struct StopTest : WholeProgramTest {
  // TEXT.TXT of 40 lines with an index of two links, loaded from the
  // command line; the program waits on the first page.
  void loadText() {
    dir.write("TEXT.TXT", numberedLines(40));
    writeIndex("TEXT.QVF", "TEXT.TXT", 40, {{1, 1, 4, 20}, {3, 1, 4, 0}});
    runUntilWaiting("text");
    ASSERT_EQ(row(1), "Line 1");
  }
  // Makes the index older than anything written from now on.
  void ageIndex() {
    const auto path = dir / "TEXT.QVF";
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
  }
  const std::string savedIndex = indexBytes("TEXT.TXT", 40, {{1, 1, 4, 20}, {3, 1, 4, 0}});
  // The index after U on line 1 has taken the first link away.
  const std::string withoutFirst = indexBytes("TEXT.TXT", 40, {{3, 1, 4, 0}});
};

// --- Ctrl+C ----------------------------------------------------------------

struct InterruptCase {
  const char* what;
  bool unsaved;
  KeyCode answer;     // to the save question, when it is asked
  bool saved;         // the index afterwards holds the change
};

struct InterruptTest : StopTest, ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptTest, CtrlCOnThePageActsAsQuit) {
  const InterruptCase& c = GetParam();
  loadText();
  if (c.unsaved) console.pressKey('U');
  console.requestStop(Stop::Interrupt);
  if (c.unsaved) console.pressKeys({Key::Esc, 'x', c.answer});
  EXPECT_EQ(resumeToEnd(), 0) << c.what;
  EXPECT_EQ(dir.read("TEXT.QVF"), c.saved ? withoutFirst : savedIndex) << c.what;
  EXPECT_EQ(centred(25), c.unsaved ? SaveQuestion : Legend) << c.what;
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(row(r), "") << c.what << ": the quit clears the page, row " << r;
  EXPECT_FALSE(dir.exists(rescueName("TEXT.QVF")));
}

INSTANTIATE_TEST_SUITE_P(Answers, InterruptTest,
                         ::testing::Values(InterruptCase{"unsaved, saved on Y", true, 'Y', true},
                                           InterruptCase{"unsaved, given up on N", true, 'n', false},
                                           InterruptCase{"nothing unsaved: the end at once", false, 0, false}),
                         [](const auto& info) {
                           return std::string(info.param.unsaved ? (info.param.saved ? "Yes" : "No") : "Unchanged");
                         });

// Ctrl+C at any prompt gives the prompt up and quits.
struct PromptCase {
  const char* what;
  std::vector<KeyCode> keys;  // after U, up to the prompt
};

struct InterruptAtPromptTest : StopTest, ::testing::WithParamInterface<PromptCase> {};

TEST_P(InterruptAtPromptTest, CtrlCAtAPromptGivesItUpAndQuits) {
  loadText();
  console.pressKey('U');
  for (KeyCode key : GetParam().keys) console.pressKey(key);
  console.requestStop(Stop::Interrupt);
  console.pressKey('y');
  EXPECT_EQ(resumeToEnd(), 0) << GetParam().what;
  EXPECT_EQ(dir.read("TEXT.QVF"), withoutFirst) << GetParam().what;
  EXPECT_EQ(centred(25), SaveQuestion) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, InterruptAtPromptTest,
    ::testing::Values(PromptCase{"the search prompt, half typed", {'S', 'L', 'i'}},
                      PromptCase{"a space-bar wait", {Key::Down, 'J'}},
                      PromptCase{"the span of a new mark", {Key::Down, 'M', Key::Right}},
                      PromptCase{"the file-name prompt after L, the save refused", {'L', 'N', 'y'}},
                      PromptCase{"the save question itself", {'Q'}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(StopTest, ARunningSearchFinishesBeforeTheQuit) {
  loadText();
  console.pressKey('S');
  console.typeLine("line 35");
  console.requestStop(Stop::Interrupt);
  EXPECT_EQ(resumeToEnd(), 0);
  EXPECT_EQ(document().topLine, 34) << "the search found its line first";
}

// The save question that a Ctrl+C or an Esc at a space-bar wait asks is a
// wait like any other: a second Ctrl+C asks it again, and the end of the
// terminal there still rescues the links.
struct SecondStopCase {
  const char* what;
  std::vector<KeyCode> keys;  // after U, up to the first save question
  bool interruptFirst;        // a Ctrl+C asks the first save question
  Stop second;                // at that question
  int status;
  bool saved;                 // Y saved the index; else the links were rescued
};

struct SecondStopTest : StopTest, ::testing::WithParamInterface<SecondStopCase> {};

TEST_P(SecondStopTest, AStopAtTheSaveQuestionOfAStopIsActedOn) {
  const SecondStopCase& c = GetParam();
  loadText();
  console.pressKey('U');
  for (KeyCode key : c.keys) console.pressKey(key);
  if (c.interruptFirst) console.requestStop(Stop::Interrupt);
  console.requestStop(c.second);
  if (c.saved) console.pressKey('y');
  EXPECT_EQ(resumeToEnd(), c.status) << c.what;
  EXPECT_EQ(dir.read("TEXT.QVF"), c.saved ? withoutFirst : savedIndex) << c.what;
  EXPECT_EQ(dir.exists(rescueName("TEXT.QVF")), !c.saved) << c.what;
  if (!c.saved) {
    EXPECT_EQ(dir.read(rescueName("TEXT.QVF")), withoutFirst) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Questions, SecondStopTest,
    ::testing::Values(SecondStopCase{"Ctrl+C twice, then Y", {}, true, Stop::Interrupt, 0, true},
                      SecondStopCase{"Ctrl+C, then a hang-up", {}, true, Stop::EndSignal, 1, false},
                      SecondStopCase{"Esc at a space-bar wait, then Ctrl+C and Y",
                                     {Key::Down, 'J', Key::Esc}, false, Stop::Interrupt, 0, true},
                      SecondStopCase{"Esc at a space-bar wait, then a hang-up",
                                     {Key::Down, 'J', Key::Esc}, false, Stop::EndSignal, 1, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(StopTest, CtrlCBeforeAnyDocumentIsLoadedEnds) {
  console.requestStop(Stop::Interrupt);  // at the new-file question
  EXPECT_EQ(runProgram(), 0);
  EXPECT_EQ(dir.entries(), "");
}

// --- The end of the terminal or the system ---------------------------------

TEST_F(StopTest, AnEndSignalWithUnsavedLinksWritesThemToTheRescueFile) {
  loadText();
  console.pressKeys({'U', Key::Down, 'M', Key::Right});  // a pending mark is no link yet
  console.requestStop(Stop::EndSignal);
  EXPECT_EQ(resumeToEnd(), 1);
  EXPECT_EQ(dir.read("TEXT.QVF"), savedIndex) << "the index is not touched";
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), withoutFirst);
  EXPECT_EQ(program.endNotice(), "the unsaved links were written to " + (dir / ".TEXT.QVF.rescue"));
  EXPECT_EQ(dir.entries(), ".TEXT.QVF.rescue TEXT.QVF TEXT.TXT") << "and nothing else";
}

// The rescue file is the program's own: a link planted in its place is
// replaced, not written through to the file it points at.
TEST_F(StopTest, ARescueReplacesALinkPlantedInItsPlace) {
  loadText();
  dir.write("victim", "keep me\n");
  std::filesystem::create_symlink("victim", dir / ".TEXT.QVF.rescue");
  console.pressKeys({'U'});
  console.requestStop(Stop::EndSignal);
  EXPECT_EQ(resumeToEnd(), 1);
  EXPECT_EQ(dir.read("victim"), "keep me\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir / ".TEXT.QVF.rescue"));
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), withoutFirst);
}

TEST_F(StopTest, AnEndSignalWithNothingUnsavedWritesNothing) {
  loadText();
  console.requestStop(Stop::EndSignal);
  EXPECT_EQ(resumeToEnd(), 1);
  EXPECT_EQ(dir.entries(), "TEXT.QVF TEXT.TXT");
  EXPECT_EQ(program.endNotice(), "");
}

TEST_F(StopTest, ARescueThatCannotBeWrittenIsSaid) {
  loadText();
  console.pressKey('U');
  console.requestStop(Stop::EndSignal);
  failing.creating = FaultyFileSystem::Fault{ErrorCode::DiskFull, 0, 1};
  EXPECT_EQ(resumeToEnd(), 1);
  // Named whole, as the rescue written is: the program may have moved.
  EXPECT_EQ(program.endNotice(),
            "the unsaved links could not be written to " + (dir / ".TEXT.QVF.rescue") + ": Disk full");
}

// --- The next load -----------------------------------------------------------

struct RescueOfferTest : StopTest {
  void SetUp() override {
    dir.write("TEXT.TXT", numberedLines(40));
    writeIndex("TEXT.QVF", "TEXT.TXT", 40, {{1, 1, 4, 20}, {3, 1, 4, 0}});
    ageIndex();
    dir.write(".TEXT.QVF.rescue", withoutFirst);
  }
};

TEST_F(RescueOfferTest, TheLoadAsksOnRowTenWhetherToUseTheRescuedLinks) {
  ASSERT_TRUE(startWaitsForInput("text"));
  EXPECT_EQ(row(10), std::string(40 - static_cast<int>(RescueQuestion.size() + 1) / 2 - 1, ' ') + RescueQuestion);
  for (int r = 1; r <= 24; ++r)
    if (r != 10) {
      EXPECT_EQ(row(r), "") << "the screen is cleared, row " << r;
    }
}

TEST_F(RescueOfferTest, YesTakesTheRescuedLinksAsUnsavedAndTheSaveRemovesTheFile) {
  console.pressKeys({Key::Esc, 'x', 'y'});
  runUntilWaiting("text");
  EXPECT_EQ(row(1), "Line 1");
  EXPECT_EQ(document().linkCount, 1);
  EXPECT_EQ(document().links.linkLine[1], 3);
  EXPECT_TRUE(document().modified);
  EXPECT_EQ(dir.read("TEXT.QVF"), savedIndex) << "nothing is saved yet";
  console.pressKey('D');
  resume();
  EXPECT_EQ(dir.read("TEXT.QVF"), withoutFirst);
  EXPECT_EQ(dir.entries(), "TEXT.QVF TEXT.TXT");
}

TEST_F(RescueOfferTest, NoKeepsTheIndexAndTheRescueFileUntilTheNextSave) {
  console.pressKey('N');
  runUntilWaiting("text");
  EXPECT_EQ(document().linkCount, 2);
  EXPECT_FALSE(document().modified);
  EXPECT_TRUE(dir.exists(".TEXT.QVF.rescue"));
  console.pressKeys({'Q'});
  ASSERT_EQ(resumeToEnd(), 0);
  EXPECT_TRUE(dir.exists(".TEXT.QVF.rescue")) << "a quit without a save keeps it";
  document().modified = true;
  console.pressKey('D');
  resume();
  EXPECT_EQ(dir.entries(), "TEXT.QVF TEXT.TXT");
}

TEST_F(RescueOfferTest, ARescueOlderThanTheIndexOrDamagedIsNotOffered) {
  for (const char* rescue : {"older", "damaged"}) {
    if (std::string(rescue) == "older") {
      std::filesystem::last_write_time(dir / ".TEXT.QVF.rescue",
                                       std::filesystem::last_write_time(dir / "TEXT.QVF") - std::chrono::hours(1));
    } else {
      dir.write(".TEXT.QVF.rescue", "TEXT.TXT\r\n40\r\n5\r\n");
    }
    AuthoringProgram again(Devices{console, &console, &graphics, &interpreter, failing});
    console.pressKeys({'n', 'Y'});
    runUntilScriptEnds(again, again.start("text"));
    EXPECT_EQ(row(1), "Line 1") << rescue;
    EXPECT_EQ(again.session().document.linkCount, 2) << rescue;
    EXPECT_FALSE(again.session().document.modified) << rescue;
  }
}

// Every save removes the rescue file, so one as new as the index was
// written after it: on a disk that keeps times to the second, the links
// rescued in the second of a save were otherwise never offered.
TEST_F(RescueOfferTest, ARescueOfTheSameMomentAsTheIndexIsOffered) {
  std::filesystem::last_write_time(dir / ".TEXT.QVF.rescue", std::filesystem::last_write_time(dir / "TEXT.QVF"));
  ASSERT_TRUE(startWaitsForInput("text"));
  EXPECT_EQ(centred(10), RescueQuestion);
}

TEST_F(RescueOfferTest, ANewDocumentOverTheTextIsOfferedTheRescueToo) {
  std::filesystem::remove(dir / "TEXT.QVF");
  console.pressKey('y');
  console.typeLine("TEXT.TXT");
  console.pressKey('y');
  runUntilWaiting();
  EXPECT_EQ(document().indexName, "TEXT.QVF");
  EXPECT_EQ(document().linkCount, 1);
  EXPECT_TRUE(document().modified);
}

// The whole road: links rescued at the end of one run, offered by the next.
TEST_F(StopTest, LinksRescuedByOneRunAreOfferedByTheNext) {
  loadText();
  ageIndex();
  console.pressKey('U');
  console.requestStop(Stop::EndSignal);
  ASSERT_EQ(resumeToEnd(), 1);
  AuthoringProgram next(Devices{console, &console, &graphics, &interpreter, failing});
  console.pressKeys({'n', 'Y', 'Y', 'Q', 'Y'});
  EXPECT_EQ(runToEnd(next, next.start("text")), 0);
  EXPECT_EQ(dir.read("TEXT.QVF"), withoutFirst);
  EXPECT_EQ(dir.entries(), "TEXT.QVF TEXT.TXT");
}

// Two sessions of one document: the first is ended with links unsaved after
// the second has loaded it. The second's save leaves the first's rescue
// alone and newer than the index, so the next load still offers it.
TEST_F(StopTest, ARescueWrittenSinceTheLoadOutlivesTheSaveAndIsOffered) {
  loadText();
  ageIndex();
  takeIndexAsRead();
  dir.write(".TEXT.QVF.rescue", withoutFirst);  // the other session's end
  std::filesystem::last_write_time(dir / ".TEXT.QVF.rescue",
                                   std::filesystem::last_write_time(dir / "TEXT.QVF") + std::chrono::minutes(1));
  console.pressKeys({'D'});
  resume();
  EXPECT_EQ(dir.read("TEXT.QVF"), savedIndex);
  EXPECT_EQ(dir.read(".TEXT.QVF.rescue"), withoutFirst) << "the other session's links are kept";
  AuthoringProgram next(Devices{console, &console, &graphics, &interpreter, failing});
  console.pressKeys({'n', 'Y', 'Y', 'D', 'Q'});
  EXPECT_EQ(runToEnd(next, next.start("text")), 0);
  EXPECT_EQ(dir.read("TEXT.QVF"), withoutFirst) << "offered, taken and saved";
  EXPECT_EQ(dir.entries(), "TEXT.QVF TEXT.TXT") << "a save of the load that saw it removes it";
}

}  // namespace
