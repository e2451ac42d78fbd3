// Pictures in a real terminal: qvview in xterm as a VT340 (sixel) on a
// virtual X server, keys through xdotool, the screen read back with xwd.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "console/ega_planes.h"
#include "harness/pcx_writer.h"
#include "harness/temp_dir.h"
#include "harness/x_display.h"

namespace {

using namespace std::chrono_literals;

constexpr int Bands = 50;
// xterm's font for the test: every cell 10 by 20 pixels.
constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
// Where xterm's text area starts on the screen: its window border of 1 and
// its inner border of 2.
constexpr int Border = 3;

// 50 horizontal bands of 7 scan lines in the EGA colours 1 to 15 in turn:
// symbol cells at 24 rows cannot resolve them, pixels can.
int bandColour(int band) { return 1 + band % 15; }
int bandsPicture(int, int y) { return bandColour(y / 7); }

std::uint32_t egaRgb(int index) { return EgaPlanes::registerRgb(EgaPlanes::standardPalette()[index]); }

bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 3) return false;
  return true;
}

// The picture as the screenshot shows it from the top left of the text area.
struct Shown {
  int left = 0;  // where it starts on the screen
  int top = 0;
  int width = 0;
  int height = 0;
  int edges = 0;         // colour changes down its middle
  bool colours = false;  // every band in its EGA colour, in order
  bool solidRows = false;  // each band's middle row one colour across
};

Shown measure(const XwdImage& screen) {
  Shown s;
  if (screen.width < 100 || screen.height < 100) return s;
  // Its top left: the first pixel that is not black near the screen's corner.
  for (s.top = 0; s.top < 50; ++s.top) {
    for (s.left = 0; s.left < 50 && screen.at(s.left, s.top) == 0; ++s.left) {
    }
    if (s.left < 50) break;
  }
  if (s.top == 50) return s;
  int top = s.top;
  // Width: along the middle of the first band.
  int y0 = top + 3;
  while (s.left + s.width < screen.width && screen.at(s.left + s.width, y0) != 0) ++s.width;
  int x = s.left + s.width / 2;
  while (top + s.height < screen.height && screen.at(x, top + s.height) != 0) ++s.height;
  std::vector<std::pair<int, std::uint32_t>> runs;  // start row, colour
  for (int y = top; y < top + s.height; ++y)
    if (runs.empty() || screen.at(x, y) != runs.back().second) runs.emplace_back(y, screen.at(x, y));
  s.edges = static_cast<int>(runs.size()) - 1;
  s.colours = runs.size() == Bands;
  s.solidRows = runs.size() == Bands;
  for (size_t k = 0; k < runs.size() && s.colours; ++k) {
    s.colours = near(runs[k].second, egaRgb(bandColour(static_cast<int>(k))));
    int end = k + 1 < runs.size() ? runs[k + 1].first : top + s.height;
    int middle = (runs[k].first + end) / 2;
    for (int across = s.left; across < s.left + s.width; ++across)
      if (screen.at(across, middle) != runs[k].second) s.solidRows = false;
  }
  return s;
}

// Waits up to the time given for a screenshot the test accepts.
XwdImage waitForScreen(XDisplay& x, const std::function<bool(const XwdImage&)>& accept,
                       std::chrono::milliseconds patience = 15s) {
  auto end = std::chrono::steady_clock::now() + patience;
  XwdImage shot = x.screenshot();
  while (!accept(shot) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(200ms);
    shot = x.screenshot();
  }
  return shot;
}

bool showsBands(const XwdImage& shot) { return measure(shot).edges == Bands - 1; }

// The part of a screenshot covering columns by rows cells of the text area.
XwdImage textArea(const XwdImage& shot, int columns, int rows) {
  XwdImage part;
  part.width = std::min(shot.width, 2 * Border + columns * CellWidth);
  part.height = std::min(shot.height, 2 * Border + rows * CellHeight);
  for (int y = 0; y < part.height; ++y)
    for (int x = 0; x < part.width; ++x) part.pixels.push_back(shot.at(x, y));
  return part;
}

class XtermPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x.ready()) GTEST_SKIP() << "no picture test in a real terminal: " << x.why();
    ASSERT_TRUE(PcxWriter::writeFile(dir / "BANDS.PCX", PcxWriter::encode(bandsPicture)));
    dir.write("PIC.TXT", "look at bands.pcx here\r\n");
    dir.write("PIC.QVF", "PIC.TXT\r\n1\r\n1\r\n1\r\n9\r\n17\r\n5\r\n");
  }

  // Starts qvview in xterm at this size and brings the cursor onto the link.
  void startAt(int columns, int rows) {
    std::string geometry = std::to_string(columns) + "x" + std::to_string(rows) + "+0+0";
    ASSERT_TRUE(x.startXterm("-ti vt340 -fn 10x20 -fg white -bg black -geometry " + geometry,
                             "cd '" + dir.path() + "' && " + QV_QVVIEW + " pic; echo $? > EXIT"));
    // The title screen, its two questions, then the page with its legend.
    // The title box on rows 3 to 5 (xterm's own cursor shows on row 1 before).
    XwdImage title = waitForScreen(x, [&](const XwdImage& shot) { return anythingIn(shot, 3, 5); });
    std::this_thread::sleep_for(300ms);
    x.key("y");
    waitForScreen(x, [&](const XwdImage& shot) { return !(shot == title); });
    std::this_thread::sleep_for(300ms);
    x.key("y");
    page = waitForScreen(x, [&](const XwdImage& shot) { return showsLegend(shot, rows); });
    ASSERT_TRUE(showsLegend(page, rows)) << "the page did not come";
    std::this_thread::sleep_for(300ms);
    // The page as it stands, cursor at the top left as after a picture.
    page = x.screenshot();
    for (int i = 0; i < 9; ++i) x.key("Right");
  }

  // Whether anything shows on the rows first to last (1-based) of the
  // text area.
  static bool anythingIn(const XwdImage& shot, int first, int last) {
    if (shot.pixels.empty()) return false;
    for (int y = Border + (first - 1) * CellHeight; y < Border + last * CellHeight && y < shot.height; ++y)
      for (int x = Border; x < Border + 80 * CellWidth; ++x)
        if (shot.at(x, y) != 0) return true;
    return false;
  }

  // The page: its first row and its legend on row 25.
  static bool showsLegend(const XwdImage& shot, int) { return anythingIn(shot, 1, 1) && anythingIn(shot, 25, 25); }

  // Quits and expects the program's ordinary end.
  void quit() {
    x.key("q");
    for (int i = 0; i < 50 && !dir.exists("EXIT"); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_EQ(dir.read("EXIT"), "0\n");
  }

  XDisplay x;
  TempDir dir;
  XwdImage page;
};

TEST_F(XtermPicturesTest, At80By25ThePictureIsShownAsPixelsInItsColours) {
  startAt(80, 25);
  x.key("j");
  XwdImage shot = waitForScreen(x, showsBands);
  Shown s = measure(shot);
  std::printf("80x25: picture %dx%d, %d edges down its middle\n", s.width, s.height, s.edges);
  EXPECT_EQ(s.edges, Bands - 1);
  EXPECT_EQ(s.left, Border) << "at the top left";
  EXPECT_EQ(s.top, Border);
  EXPECT_TRUE(s.colours) << "every band in its EGA colour";
  EXPECT_TRUE(s.solidRows) << "every band one colour across";
  // The terminal less its last row, in whole sixel bands of 6.
  EXPECT_EQ(s.width, 80 * CellWidth);
  EXPECT_EQ(s.height, 24 * CellHeight / 6 * 6);

  x.key("space");
  XwdImage back = waitForScreen(x, [&](const XwdImage& shot) { return shot == page; }, 5s);
  EXPECT_TRUE(back == page) << "the page comes back pixel for pixel";
  quit();
}

TEST_F(XtermPicturesTest, At120By40ThePictureStaysWithinXtermsGraphicLimit) {
  startAt(120, 40);
  x.key("j");
  XwdImage shot = waitForScreen(x, showsBands);
  Shown s = measure(shot);
  std::printf("120x40: picture %dx%d, %d edges down its middle\n", s.width, s.height, s.edges);
  EXPECT_EQ(s.edges, Bands - 1);
  EXPECT_TRUE(s.colours);
  EXPECT_TRUE(s.solidRows);
  // 1200 by 780 wanted; xterm takes 1000 by 1000 at most: 100 by 32 cells.
  EXPECT_LE(s.width, 1000);
  EXPECT_LE(s.height, 1000);
  EXPECT_EQ(s.width, 1000);
  EXPECT_EQ(s.height, 32 * CellHeight / 6 * 6);

  x.key("space");
  XwdImage back = waitForScreen(x, [&](const XwdImage& shot) { return shot == page; }, 5s);
  EXPECT_TRUE(back == page) << "the page comes back pixel for pixel";
  quit();
}

TEST_F(XtermPicturesTest, AResizeWhileThePictureShowsRedrawsItWithinTheNewLimit) {
  startAt(80, 25);
  x.key("j");
  ASSERT_TRUE(showsBands(waitForScreen(x, showsBands)));
  x.resizeXterm(120 * CellWidth + 2 * Border, 40 * CellHeight + 2 * Border);
  XwdImage shot = waitForScreen(x, [](const XwdImage& shot) {
    Shown s = measure(shot);
    return s.edges == Bands - 1 && s.width > 80 * CellWidth;
  });
  Shown s = measure(shot);
  std::printf("80x25 resized to 120x40: picture %dx%d, %d edges down its middle\n", s.width, s.height, s.edges);
  EXPECT_EQ(s.edges, Bands - 1);
  EXPECT_TRUE(s.colours);
  EXPECT_EQ(s.width, 1000);
  EXPECT_EQ(s.height, 32 * CellHeight / 6 * 6);

  x.key("space");
  XwdImage back = waitForScreen(x, [&](const XwdImage& shot) { return textArea(shot, 80, 25) == textArea(page, 80, 25); }, 5s);
  EXPECT_TRUE(textArea(back, 80, 25) == textArea(page, 80, 25)) << "the page comes back at the top left";
  quit();
}

}  // namespace
