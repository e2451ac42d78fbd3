// Saves killed at many points: the index is always the old one or the new one,
// byte for byte, and the next save leaves no temporary behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "document/link_index.h"
#include "document/posix_file_system.h"
#include "harness/temp_dir.h"

namespace {

using Form = PosixFileSystem::TemporaryForm;

constexpr int Kills = 40;

// A document with the full thousand links, their destinations offset so
// that two of them differ in every link.
Document fullDocument(int offset) {
  Document document(WindowForm::AsRead);
  document.indexName = "STORY.QVF";
  document.textName = "STORY.TXT";
  document.lineCount = 30000;
  document.linkCount = LinkTable::Capacity;
  for (int i = 1; i <= LinkTable::Capacity; ++i) {
    document.links.linkLine[i] = static_cast<std::int16_t>(i * 7);
    document.links.linkFirstColumn[i] = 1;
    document.links.linkLastColumn[i] = 12;
    document.links.linkDestination[i] = static_cast<std::int16_t>(i * 11 + offset);
  }
  return document;
}

// The entries of the directory that are save temporaries.
int temporariesIn(const std::string& directory) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().filename().string().rfind(".qvsave-", 0) == 0) ++count;
  return count;
}

class KilledSaveTest : public ::testing::TestWithParam<Form> {
 protected:
  // A child that saves the two documents in turn until it is killed; comes
  // back once the child has begun.
  pid_t startSaver() {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      PosixFileSystem files(dir.path(), GetParam());
      Document documents[2] = {fullDocument(0), fullDocument(1)};
      char started = 1;
      if (::write(ready[1], &started, 1) != 1) ::_exit(2);
      for (int turn = 0;; turn = 1 - turn) {
        documents[turn].modified = true;
        if (saveIndex(files, documents[turn]) != 0) ::_exit(3);
      }
    }
    ::close(ready[1]);
    char started = 0;
    const bool began = child > 0 && ::read(ready[0], &started, 1) == 1;
    ::close(ready[0]);
    return began ? child : -1;
  }

  TempDir dir;
  PosixFileSystem files{dir.path(), GetParam()};
};

TEST_P(KilledSaveTest, AKilledSaveLeavesTheOldOrTheNewIndexAndTheNextSaveNoDebris) {
  Document oldIndex = fullDocument(0);
  const std::string oldBytes = formatIndex(oldIndex);
  const std::string newBytes = formatIndex(fullDocument(1));
  ASSERT_EQ(saveIndex(files, oldIndex), 0);
  int leftAtKill = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    const pid_t saver = startSaver();
    ASSERT_GT(saver, 0);
    // Points spread over a few saves, so that the kill lands in every part
    // of one: writing, flushing, naming, renaming.
    std::this_thread::sleep_for(std::chrono::microseconds(kill * 397));
    ASSERT_EQ(::kill(saver, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: a save failed";
    const std::string index = dir.read("STORY.QVF");
    ASSERT_TRUE(index == oldBytes || index == newBytes) << "torn index after kill " << kill << ", "
                                                        << index.size() << " bytes";
    leftAtKill += temporariesIn(dir.path());
    ASSERT_EQ(saveIndex(files, oldIndex), 0);
    EXPECT_EQ(temporariesIn(dir.path()), 0) << "after kill " << kill;
  }
  std::printf("temporaries left at %d kills: %d\n", Kills, leftAtKill);
}

INSTANTIATE_TEST_SUITE_P(BothForms, KilledSaveTest, ::testing::Values(Form::Nameless, Form::Named),
                         [](const auto& info) { return info.param == Form::Nameless ? "Nameless" : "Named"; });

}  // namespace
