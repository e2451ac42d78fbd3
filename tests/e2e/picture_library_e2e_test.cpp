// Both programs run in tmux with the picture library made unloadable, or
// without the picture helper that loads it for them: they start as ever and
// answer a picture link as a display that cannot show it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/program_in_tmux.h"

namespace {

struct MissingLibraryCase {
  const char* name;
  const char* program;
  const char* colourMonitor;
  std::vector<std::string> message;  // rows 10 on, after J on the picture link
  bool withoutHelper = false;        // the program alone in a folder, its helper not beside it
};

// A folder of the test run's own, removed at its end; unlike a TempDir it
// is not made current.
struct AloneFolder {
  std::string path;
  AloneFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-alone-XXXXXX").string();
    path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~AloneFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};

// A copy of the program in a folder of its own, where no picture helper is.
std::string aloneInAFolder(const std::string& program) {
  static AloneFolder folder;
  const std::string copy = folder.path + "/" + std::filesystem::path(program).filename().string();
  if (!std::filesystem::exists(copy)) std::filesystem::copy_file(program, copy);
  return copy;
}

std::string command(const MissingLibraryCase& c) {
  if (c.withoutHelper) return aloneInAFolder(c.program);
  return std::string("QUILLVANE_CHAFA_LIBRARY=libquillvane-missing.so.0 ") + c.program;
}

void PrintTo(const MissingLibraryCase& c, std::ostream* out) { *out << c.name; }

class MissingPictureLibrary : public ProgramInTmux, public ::testing::WithParamInterface<MissingLibraryCase> {
 protected:
  MissingPictureLibrary()
      : ProgramInTmux(command(GetParam())) {}
};

TEST_P(MissingPictureLibrary, APictureLinkGivesTheDisplayCardPath) {
  ASSERT_EQ(std::system((std::string(QV_MAKE_PCX) + " '" + dir.path() + "/VIEW.PCX'").c_str()), 0);
  dir.write("PIC.TXT", "look at view.pcx here\r\nsecond line\r\n");
  dir.write("PIC.QVF", "PIC.TXT\r\n2\r\n1\r\n1\r\n9\r\n16\r\n1\r\n");
  start("pic");
  passTitle(GetParam().colourMonitor);
  ASSERT_TRUE(rowOneIs("look at view.pcx"));
  keys("Right", 9);
  keys("j");
  ASSERT_TRUE(session->waitForText("Press space bar to continue.")) << session->capture().text();
  TmuxSession::Screen screen = session->capture();
  for (size_t i = 0; i < GetParam().message.size(); ++i)
    EXPECT_NE(screen.rowText(10 + static_cast<int>(i)).find(GetParam().message[i]), std::string::npos)
        << screen.text();
  EXPECT_EQ(screen.text().find("look at"), std::string::npos) << "the page is cleared for the message";
  keys("Space");
  ASSERT_TRUE(rowOneIs("look at view.pcx")) << "the page comes back";
  keys("q");
  expectExit(0);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, MissingPictureLibrary,
    ::testing::Values(
        MissingLibraryCase{"qvgen", QV_QVGEN, "n", {"You do not have necessary hardware to do this."}},
        MissingLibraryCase{"qvview", QV_QVVIEW, "y",
                           {"You do not have the necessary display card to display", "pictures of this resolution."}},
        MissingLibraryCase{"qvgenWithoutHelper", QV_QVGEN, "n", {"You do not have necessary hardware to do this."}, true},
        MissingLibraryCase{"qvviewWithoutHelper", QV_QVVIEW, "y",
                           {"You do not have the necessary display card to display", "pictures of this resolution."},
                           true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
