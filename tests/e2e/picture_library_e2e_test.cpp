// Both programs run in tmux with the picture library made unloadable: they
// start as ever and answer a picture link as a display that cannot show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/program_in_tmux.h"

namespace {

struct MissingLibraryCase {
  const char* name;
  const char* program;
  const char* colourMonitor;
  std::vector<std::string> message;  // rows 10 on, after J on the picture link
};

void PrintTo(const MissingLibraryCase& c, std::ostream* out) { *out << c.name; }

class MissingPictureLibrary : public ProgramInTmux, public ::testing::WithParamInterface<MissingLibraryCase> {
 protected:
  MissingPictureLibrary()
      : ProgramInTmux(std::string("QUILLVANE_CHAFA_LIBRARY=libquillvane-missing.so.0 ") + GetParam().program) {}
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
                           {"You do not have the necessary display card to display", "pictures of this resolution."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
