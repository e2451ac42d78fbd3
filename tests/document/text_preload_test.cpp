#include "document/text_preload.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "document/error_code.h"
#include "document/posix_file_system.h"
#include "harness/faulty_file_system.h"
#include "harness/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Texts here are written this long before they are read ahead, and the
// reading ahead takes texts last written more than a tenth of it before.
constexpr auto Written = 50ms;
constexpr auto Settled = 5ms;

// A text whose line i reads "line i", the first with a UTF-8 letter when asked.
std::string numberedText(int lines, bool utf8 = false) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + (i == 1 && utf8 ? " caf\xC3\xA9" : "") + "\r\n";
  return text;
}

std::string indexFor(int lineCount) { return "TEXT.TXT\r\n" + std::to_string(lineCount) + "\r\n0\r\n"; }

// Everything a load leaves in a window, to compare two loads by.
std::string loaded(const LineWindow& w) {
  std::string all = std::to_string(w.firstLine()) + ".." + std::to_string(w.lastLine()) + " encoding " +
                    std::to_string(static_cast<int>(w.encoding())) + " offsets " + std::to_string(w.offsetCount()) +
                    "/" + std::to_string(w.knownOffsets()) + "\n";
  for (int line = 1; line <= w.knownOffsets(); ++line) all += std::to_string(w.offset(line)) + " ";
  all += "\n";
  for (int line = w.firstLine(); line <= w.lastLine() && line > 0; ++line) {
    all += std::string(w.windowLine(line)) + "\n";
  }
  return all;
}

class TextPreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
      GTEST_SKIP() << "one processor: nothing is read ahead";
    }
  }

  // The document as a text of `lines` lines and an index saying `indexLines`,
  // written a while ago.
  void writeDocument(int lines, int indexLines, bool utf8 = false) {
    dir.write("TEXT.TXT", numberedText(lines, utf8));
    dir.write("TEXT.QVF", indexFor(indexLines));
    std::this_thread::sleep_for(Written);
  }

  std::unique_ptr<TextPreload> preload(WindowForm form, std::chrono::nanoseconds settled = Settled) {
    return std::make_unique<TextPreload>(dir.path(), "TEXT.QVF", form, settled);
  }

  // What a load without reading ahead gives.
  std::string plainLoad(WindowForm form, int lineCount) {
    LineWindow w(form);
    EXPECT_EQ(w.fillAtLoad(posix, "TEXT.TXT", lineCount), 0);
    return loaded(w);
  }

  TempDir dir;
  PosixFileSystem posix{dir.path()};
  FaultyFileSystem files{posix};
};

struct Taken {
  WindowForm form;
  int lines;
  bool utf8;
};

class TextPreloadTakenTest : public TextPreloadTest, public ::testing::WithParamInterface<Taken> {};

TEST_P(TextPreloadTakenTest, ALoadTakesTheLinesReadAheadOfAnUnchangedText) {
  const Taken c = GetParam();
  writeDocument(c.lines, c.lines, c.utf8);
  auto ahead = preload(c.form);
  LineWindow w(c.form);
  ASSERT_EQ(w.fillAtLoad(files, "text.txt", c.lines, {}, ahead.get()), 0);
  EXPECT_EQ(files.lineReads, 0);
  EXPECT_EQ(files.opens, 1);  // the load still opens the text itself
  EXPECT_EQ(loaded(w), plainLoad(c.form, c.lines));
  // The window taken reloads as any other.
  EXPECT_EQ(w.reloadWindow(files, "TEXT.TXT", c.lines, c.lines), 0);
  EXPECT_EQ(w.windowLine(c.lines).substr(0, 5), "line ");
}

INSTANTIATE_TEST_SUITE_P(Forms, TextPreloadTakenTest,
                         ::testing::Values(Taken{WindowForm::AsRead, 2000, false}, Taken{WindowForm::Fields, 2000, true},
                                           Taken{WindowForm::AsRead, 16000, true},
                                           Taken{WindowForm::Fields, 16000, false}, Taken{WindowForm::Fields, 300, false}));

// Changes made to the text once it may have been read ahead.
struct Change {
  const char* name;
  void (*apply)(const TempDir& dir);
};

class TextPreloadChangedTest : public TextPreloadTest, public ::testing::WithParamInterface<Change> {};

TEST_P(TextPreloadChangedTest, AChangedTextIsReadAfresh) {
  writeDocument(2000, 2000);
  auto ahead = preload(WindowForm::Fields);
  std::this_thread::sleep_for(Written);
  GetParam().apply(dir);
  const std::string afresh = plainLoad(WindowForm::Fields, 2000);
  LineWindow w(WindowForm::Fields);
  ASSERT_EQ(w.fillAtLoad(files, "TEXT.TXT", 2000, {}, ahead.get()), 0);
  EXPECT_GT(files.lineReads, 0);
  EXPECT_EQ(loaded(w), afresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TextPreloadChangedTest,
    ::testing::Values(
        Change{"RewrittenInPlace",
               [](const TempDir& d) {
                 // The same length, so that only the file's times tell.
                 std::string text = numberedText(2000);
                 text.replace(0, 4, "LINE");
                 std::FILE* f = std::fopen((d / "TEXT.TXT").c_str(), "r+b");
                 std::fwrite(text.data(), 1, text.size(), f);
                 std::fclose(f);
               }},
        Change{"Lengthened", [](const TempDir& d) { d.write("TEXT.TXT", "new first\r\n" + numberedText(2000)); }},
        Change{"ReplacedBySameBytes",
               [](const TempDir& d) {
                 d.write("NEW.TXT", numberedText(2000));
                 std::rename((d / "NEW.TXT").c_str(), (d / "TEXT.TXT").c_str());
               }},
        Change{"TouchedOnly", [](const TempDir& d) { utimensat(AT_FDCWD, (d / "TEXT.TXT").c_str(), nullptr, 0); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(TextPreloadTest, ATextWrittenJustBeforeIsReadAfresh) {
  // Another write within the same tick of the file system's clock could
  // leave its times unchanged. A modification time set back does not hide
  // the write: the inode's change time cannot be set.
  for (const bool setBack : {false, true}) {
    writeDocument(2000, 2000);
    if (setBack) {
      const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, (dir / "TEXT.TXT").c_str(), times, 0), 0);
    }
    auto ahead = preload(WindowForm::AsRead, TextPreload::Settled);
    files.resetCounts();
    LineWindow w(WindowForm::AsRead);
    ASSERT_EQ(w.fillAtLoad(files, "TEXT.TXT", 2000, {}, ahead.get()), 0);
    EXPECT_GT(files.lineReads, 0) << setBack;
    EXPECT_EQ(loaded(w), plainLoad(WindowForm::AsRead, 2000));
  }
}

TEST_F(TextPreloadTest, TheLinesAreTakenOnceAndOnlyAsReadAhead) {
  writeDocument(2000, 2000);
  auto ahead = preload(WindowForm::AsRead);
  // Another line count than the index's: what was read ahead does not serve.
  LineWindow other(WindowForm::AsRead);
  ASSERT_EQ(other.fillAtLoad(files, "TEXT.TXT", 1500, {}, ahead.get()), 0);
  EXPECT_GT(files.lineReads, 0);
  EXPECT_EQ(loaded(other), plainLoad(WindowForm::AsRead, 1500));
  // And once dropped, nothing is left to take.
  files.resetCounts();
  LineWindow again(WindowForm::AsRead);
  ASSERT_EQ(again.fillAtLoad(files, "TEXT.TXT", 2000, {}, ahead.get()), 0);
  EXPECT_GT(files.lineReads, 0);
}

TEST_F(TextPreloadTest, TheLineTestsRunOnTheLinesTaken) {
  writeDocument(2000, 2000);
  auto ahead = preload(WindowForm::AsRead);
  LineWindow w(WindowForm::AsRead);
  std::vector<int> tested;
  const int code = w.fillAtLoad(files, "TEXT.TXT", 2000, [&](int line, std::string_view text) {
    tested.push_back(line);
    return text != "line 3";
  }, ahead.get());
  EXPECT_EQ(code, LineWindow::StoppedByTest);
  EXPECT_EQ(tested, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(files.lineReads, 0);
  EXPECT_EQ(w.firstLine(), 0);
}

TEST_F(TextPreloadTest, AFailureReadingAheadLeavesTheLoadAsEver) {
  // The index says more lines than the text has: the authoring form's load
  // fails as it would have.
  writeDocument(2000, 3000);
  auto shortText = preload(WindowForm::AsRead);
  LineWindow w(WindowForm::AsRead);
  EXPECT_EQ(w.fillAtLoad(files, "TEXT.TXT", 3000, {}, shortText.get()), ErrorCode::InputPastEnd);
  EXPECT_EQ(w.firstLine(), 0);

  // No index, or one naming a text that is not there: nothing read ahead.
  dir.write("TEXT.QVF", "GONE.TXT\r\n2000\r\n0\r\n");
  std::this_thread::sleep_for(Written);
  for (const char* index : {"TEXT.QVF", "NONE.QVF"}) {
    TextPreload ahead(dir.path(), index, WindowForm::Fields, Settled);
    files.resetCounts();
    LineWindow fields(WindowForm::Fields);
    ASSERT_EQ(fields.fillAtLoad(files, "TEXT.TXT", 2000, {}, &ahead), 0) << index;
    EXPECT_GT(files.lineReads, 0) << index;
    EXPECT_EQ(loaded(fields), plainLoad(WindowForm::Fields, 2000)) << index;
  }
}

TEST_F(TextPreloadTest, AReadingAheadNeverTakenEndsWithTheProgram) {
  // As when the reader leaves at the title: the thread is waited for.
  writeDocument(16000, 16000);
  { auto ahead = preload(WindowForm::Fields); }
  SUCCEED();
}

}  // namespace
