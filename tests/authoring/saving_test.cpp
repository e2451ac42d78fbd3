// A save over an index that another session or program has written since
// this one read it asks first: it would throw those links away unseen.
#include <gtest/gtest.h>

#include "authoring/program_test.h"
#include "document/error_code.h"
#include "document/link_index.h"

namespace {

const std::string Legend = AuthoringLegend;
const std::string SaveQuestion = "File has been changed since last save. Save modified file (Y/N)?";
const std::string ChangedQuestion =
    "The index TEXT.QVF has changed on disk since it was loaded. Replace it (Y/N)?";

struct SavingTest : WholeProgramTest {
  // TEXT.TXT of 40 lines with an index of one link, loaded from the command
  // line; the program waits on the first page.
  void loadText() {
    dir.write("TEXT.TXT", numberedLines(40));
    dir.write("TEXT.QVF", ours);
    runUntilWaiting("text");
    ASSERT_EQ(row(1), "Line 1");
  }
  // Another author's save of the same document, with a link of their own.
  void savedElsewhere() { dir.write("TEXT.QVF", theirs); }
  // Keys from the page; true while the program still runs.
  bool keys(std::initializer_list<KeyCode> pressed) {
    console.pressKeys(pressed);
    return waitsForInput(NextStep::commandLoopFirst());
  }

  const std::string ours = indexBytes("TEXT.TXT", 40, {{1, 1, 4, 20}});
  const std::string theirs = indexBytes("TEXT.TXT", 40, {{1, 1, 4, 20}, {5, 1, 4, 0}});
};

TEST_F(SavingTest, DiskOverAnIndexSavedElsewhereAsksFirst) {
  loadText();
  savedElsewhere();
  EXPECT_TRUE(keys({'D'}));
  EXPECT_EQ(centred(25), ChangedQuestion);
  EXPECT_EQ(dir.read("TEXT.QVF"), theirs) << "nothing is written while the author answers";
}

TEST_F(SavingTest, NoKeepsTheirsAndGoesBackToThePage) {
  loadText();
  savedElsewhere();
  EXPECT_TRUE(keys({'D', 'x', 'n'}));
  EXPECT_EQ(dir.read("TEXT.QVF"), theirs);
  EXPECT_EQ(row(25), Legend);
  EXPECT_EQ(row(1), "Line 1");
}

TEST_F(SavingTest, YesReplacesItAndTheNextSaveAsksNothing) {
  loadText();
  savedElsewhere();
  EXPECT_TRUE(keys({'D', 'y'}));
  EXPECT_EQ(dir.read("TEXT.QVF"), ours);
  EXPECT_EQ(row(25), Legend);
  // The program's own save is the version it knows from then on.
  EXPECT_TRUE(keys({'U', 'D'}));
  EXPECT_EQ(dir.read("TEXT.QVF"), indexBytes("TEXT.TXT", 40, {}));
  EXPECT_EQ(row(25), Legend);
}

TEST_F(SavingTest, SavesOfItsOwnAskNothing) {
  loadText();
  EXPECT_TRUE(keys({'D', 'U', 'D'}));
  EXPECT_EQ(dir.read("TEXT.QVF"), indexBytes("TEXT.TXT", 40, {}));
  EXPECT_EQ(row(25), Legend);
}

TEST_F(SavingTest, QuitWithNoToReplacingStaysWithTheLinksUnsaved) {
  loadText();
  savedElsewhere();
  EXPECT_TRUE(keys({'U', 'Q', 'y'}));
  EXPECT_EQ(centred(25), ChangedQuestion);
  EXPECT_TRUE(keys({'U', 'Q', 'y', 'n'})) << "the program goes on";
  EXPECT_EQ(dir.read("TEXT.QVF"), theirs);
  EXPECT_TRUE(document().modified);
  // Quitting without saving is still Q and N.
  console.pressKeys({'Q', 'n'});
  EXPECT_EQ(resumeToEnd(), 0);
  EXPECT_EQ(dir.read("TEXT.QVF"), theirs);
}

// Asked at the retry of a failed save, No leaves no save under way: a
// later failure is reported as itself, not as one of the save.
TEST_F(SavingTest, NoAtARetryEndsTheSave) {
  loadText();
  // The save fails, and another author's save comes before the retry.
  failing.creating = FaultyFileSystem::Fault{ErrorCode::DiskFull, 0, 1};
  failing.atCreateTemporary = [this] { savedElsewhere(); };
  // No at the retry; then a new document over a text that is not there.
  console.pressKeys({'D', ' ', 'n', 'L', 'y'});
  console.typeLine("NOPE.TXT");
  EXPECT_TRUE(waitsForInput(NextStep::commandLoopFirst()));
  EXPECT_EQ(dir.read("TEXT.QVF"), theirs);
  EXPECT_EQ(centred(5), "File NOPE.TXT not found.");
  EXPECT_EQ(row(6), "File name?");
}

TEST_F(SavingTest, AnIndexMadeElsewhereForANewDocumentIsAskedAbout) {
  dir.write("NEW.TXT", numberedLines(10));
  console.pressKey('y');
  for (char c : std::string("NEW.TXT")) console.pressKey(c);
  console.pressKey(Key::Enter);
  runUntilWaiting();
  ASSERT_EQ(row(1), "Line 1");
  dir.write("NEW.QVF", indexBytes("NEW.TXT", 10, {{2, 1, 4, 0}}));
  EXPECT_TRUE(keys({'D'}));
  EXPECT_EQ(centred(25), "The index NEW.QVF has changed on disk since it was loaded. Replace it (Y/N)?");
}

// The load goes on after the index is read: the rescue file is looked for
// and may be offered, a question that waits on the author. A save made
// elsewhere meanwhile is asked about as one made later.
struct SavedWhileLoadingTest : SavingTest, ::testing::WithParamInterface<bool> {};

TEST_P(SavedWhileLoadingTest, IsAskedAbout) {
  const bool newDocument = GetParam();
  // The rescue file is looked for after the index was read, or found
  // missing, and before the text is read.
  failing.atModifiedAt = [this] { savedElsewhere(); };
  dir.write("TEXT.TXT", numberedLines(40));
  if (newDocument) {
    console.pressKey('y');
    console.typeLine("TEXT.TXT");
  } else {
    dir.write("TEXT.QVF", ours);
  }
  runUntilWaiting(newDocument ? "" : "text");
  ASSERT_EQ(row(1), "Line 1");
  EXPECT_TRUE(keys({'D'}));
  EXPECT_EQ(centred(25), ChangedQuestion);
  EXPECT_EQ(dir.read("TEXT.QVF"), theirs);
}

INSTANTIATE_TEST_SUITE_P(LoadedOrNew, SavedWhileLoadingTest, ::testing::Bool());

}  // namespace
