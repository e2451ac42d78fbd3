// End-to-end tests of the terminal backend: the console test program runs
// in a private tmux server at 80 by 25 and is read back cell by cell.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "console/ega_planes.h"
#include "console/key_code.h"
#include "console/terminal/cp437_glyphs.h"
#include "harness/tmux_session.h"

namespace {

using namespace std::chrono_literals;
using Colour = TmuxSession::Colour;

// PC colour numbers in the terminal's (ANSI) order.
constexpr int AnsiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// PC colour numbers must pass through AnsiOf before they come here: PC blue, 1, becomes ANSI 4,
// the number tmux reports for the cell.
Colour indexed(int i) { return {Colour::Kind::Indexed, i}; }

// The RGB an xterm shows for a 256-colour index.
int xtermRgb(int i) {
  // The first sixteen colours follow no formula, so they come from a table; the index is expected
  // to lie within 0 to 255.
  static const int Base[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                               0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  if (i < 16) return Base[i];
  // The last 24 entries are greys in steps of 10: 232 gives 8 in each channel and 255 gives 238.
  if (i >= 232) {
    int g = 8 + (i - 232) * 10;
    return g << 16 | g << 8 | g;
  }
  static const int Level[6] = {0, 95, 135, 175, 215, 255};
  // What is left is a cube of 6 by 6 by 6 colours, red changing slowest. Index 196 becomes 180,
  // which splits into 5, 0, 0 and so gives 0xFF0000.
  i -= 16;
  return Level[i / 36] << 16 | Level[(i / 6) % 6] << 8 | Level[i % 6];
}

// The standard EGA colour (0-15) nearest to what a cell colour shows.
int nearestEga(const Colour& c) {
  // Every kind other than Rgb is read as an index, the default colour too, so a caller that must
  // tell the default apart has to check the kind itself.
  int rgb = c.kind == Colour::Kind::Rgb ? c.value : xtermRgb(c.value);
  int best = 0;
  // A negative value marks that no colour has been compared yet; a sum of squares never is
  // negative.
  long bestDistance = -1;
  auto palette = EgaPlanes::standardPalette();
  for (int k = 0; k < 16; ++k) {
    auto ega = EgaPlanes::registerRgb(palette[k]);
    long d = 0;
    for (int shift : {16, 8, 0}) {
      // Both bytes are made signed before the subtraction, so a darker channel gives a negative
      // difference and does not wrap, whatever integer type registerRgb returns.
      long delta = static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((ega >> shift) & 0xFF);
      d += delta * delta;
    }
    // The strict comparison leaves the lower colour number in place when two are equally near.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  return best;
}

// CPU ticks a process has used, from /proc.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second field is the program's name in parentheses, which may itself hold blanks and
  // parentheses. Only the last closing one surely ends it, so the fields are counted from there.
  size_t close = all.rfind(')');
  // A process that has gone leaves nothing to read, and the answer is -1 rather than a count.
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // Skipping the parenthesis and its blank makes the first word read field 3 of the line. Fields
  // 14 and 15 are the user and system time in clock ticks.
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

// Holds the one tmux session of a test. A test calls start first, then sends input through tmux_
// and checks either the captured cells or the numbered lines of the program's event log. The
// helpers below read through tmux_ without a check, so none of them may run before a session
// exists.
class TerminalEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests need no check of their
    // own.
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }

  void TearDown() override {
    // The session is still null when a test fails before it starts one.
    if (HasFailure() && tmux_) std::printf("pane at failure:\n%s", tmux_->capture().text().c_str());
  }

  // The program's command line under a TERM and extra environment entries.
  static std::string program(const std::string& term, const std::string& environment = "") {
    // The extra entries stand before the program, where env takes them as further assignments. The
    // shell splits the line, so a value with blanks needs its own quotes; without single quotes in
    // it, the whole can be wrapped in sh -c '...'.
    return "env TERM=" + term + " LANG=C.UTF-8 LC_ALL=C.UTF-8 " + environment + " " + QV_CONSOLE_CHECK;
  }

  // Starts a shell command line in tmux and waits for the program's screen.
  TmuxSession& start(const std::string& command) {
    tmux_ = std::make_unique<TmuxSession>(command);
    // An ASSERT would need a function that returns void, so a failed start is recorded here and
    // the test goes on. The event count is not reset, which ties one test to one start.
    EXPECT_TRUE(tmux_->waitForText(" q quit")) << "the console test program did not start";
    return *tmux_;
  }

  // The program's process id, from its screen.
  pid_t programPid() {
    std::string text = tmux_->capture().text();
    size_t at = text.find("pid ");
    // Callers must check for a positive number before they signal it: kill takes -1 as every
    // process it may reach and 0 as the caller's own process group.
    if (at == std::string::npos) return -1;
    return static_cast<pid_t>(std::atoi(text.c_str() + at + 4));
  }

  // Sends a key and waits for the program's echo of its KeyCode.
  bool keyEchoes(const std::string& key, int code) {
    tmux_->sendKey(key);
    return logged("key " + std::to_string(code));
  }

  // Waits for the next line of the program's event log to say this.
  bool logged(const std::string& text) {
    // The count goes up on every call, even one that times out. Calls must therefore follow the
    // order of the events: after "#1 key 97" the next call looks for "#2 ...". An event nobody
    // expected shifts the numbers and makes the following check fail, which is how tests notice
    // stray input.
    std::string line = "#" + std::to_string(++events_) + " " + text;
    return tmux_->waitFor([&](const TmuxSession::Screen& s) {
      // The log is looked for on these four rows alone, and a row must match as a whole once its
      // trailing blanks are gone, so that "key 1" is not found in "key 13".
      for (int r = 21; r <= 24; ++r) {
        std::string row = s.rowText(r);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        if (row == line) return true;
      }
      return false;
    });
  }

  std::unique_ptr<TmuxSession> tmux_;
  // Events checked so far. GoogleTest builds a new fixture for each test, so the count starts at 0
  // with each program.
  int events_ = 0;
};

TEST_F(TerminalEndToEnd, AllGlyphsAreShownAsTheirUnicodeCharacters) {
  start(program("tmux-256color"));
  TmuxSession::Screen screen = tmux_->capture();
  Cp437Glyphs glyphs;
  // The glyphs stand 32 to a row from the top left: byte 0xC4 is 196, hence row 1 + 6 and column 1
  // + 4.
  for (int b = 0; b < 256; ++b) {
    std::string expected;
    appendUtf8(expected, glyphs.unicode(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(screen.cell(1 + b / 32, 1 + b % 32).text, expected) << "byte " << b;
  }
  // The loop takes its expectations from Cp437Glyphs itself; these literal characters for 0x01,
  // 0x1B, 0x7F and 0xC4 would also show a mistake in that table.
  EXPECT_EQ(screen.cell(1, 2).text, "\u263A");
  EXPECT_EQ(screen.cell(1, 28).text, "\u2190");
  EXPECT_EQ(screen.cell(4, 32).text, "\u2302");
  EXPECT_EQ(screen.cell(7, 5).text, "\u2500");
  const std::string outside = screen.rowText(9);  // characters from outside code page 437
  EXPECT_EQ(outside.find("\u00E9"), 0u) << outside;
  // The offsets count bytes, not columns, but they still grow from left to right along the row.
  EXPECT_LT(outside.find("\u65E5"), outside.find("e\u0301")) << outside;
  EXPECT_LT(outside.find("e\u0301"), outside.find("\u0416x")) << outside;
}

class OutsideUtf8Test : public TerminalEndToEnd, public ::testing::WithParamInterface<const char*> {};

// The linux console chooses its line-drawing set among the strings curses
// sends at its start, which must come before the first screen.
INSTANTIATE_TEST_SUITE_P(Terminals, OutsideUtf8Test, ::testing::Values("tmux-256color", "linux"));

TEST_P(OutsideUtf8Test, ATextWithControlBytesFallsBackToPlainCharacters) {
  // The command is spelled out because program() always sets a UTF-8 locale, and this test needs
  // the plain C one.
  start("env TERM=" + std::string(GetParam()) + " LANG=C LC_ALL=C QUILLVANE_MOUSE=off " + std::string(QV_CONSOLE_CHECK));
  TmuxSession::Screen screen = tmux_->capture();
  EXPECT_EQ(screen.cell(5, 3).text, "e") << "0x82 is an e with an accent";
  EXPECT_EQ(screen.cell(7, 5).text, "\u2500") << "0xC4 through the line-drawing set";
  EXPECT_EQ(screen.cell(7, 10).text, "\u250C") << "0xC9 as the corner the line-drawing set has";
  EXPECT_EQ(screen.cell(1, 28).text, "\u2190") << "0x1B as an arrow";
  EXPECT_EQ(screen.cell(4, 32).text, "^") << "0x7F";
  // The comparison is unsigned because the lead byte of a UTF-8 character, such as 0xE2 of an
  // arrow, would be negative in a signed char and fail.
  for (int b = 0; b < 32; ++b)
    EXPECT_GE(static_cast<unsigned char>(screen.cell(1, 1 + b).text[0]), 0x20) << "control byte " << b;
  // Column 33 lies just past the 32 glyphs of the row; a glyph that took two cells would push
  // something into it.
  EXPECT_EQ(screen.cell(1, 33).text, " ") << "every glyph takes one cell";
  EXPECT_EQ(screen.rowText(9).substr(0, 6), "e??e?x") << "the nearest plain characters, a wide one in both cells";
}

struct LineDrawingCase {
  const char* term;
  const char* rightArrow;  // 0x10
  const char* leftArrow;   // 0x1B
  const char* block;       // 0xDB
};

class LineDrawingTest : public TerminalEndToEnd, public ::testing::WithParamInterface<LineDrawingCase> {};

// xterm names neither the arrows nor the block in its line-drawing set;
// tmux names them all.
INSTANTIATE_TEST_SUITE_P(Terminals, LineDrawingTest,
                         ::testing::Values(LineDrawingCase{"xterm-256color", ">", "<", "#"},
                                           LineDrawingCase{"tmux-256color", "\u2192", "\u2190", "\u2588"}),
                         [](const auto& info) {
                           // Test names may hold letters, digits and underscores only, so the name
                           // stops at the hyphen. Two terminals with the same first part would get
                           // the same name, which GoogleTest refuses.
                           const std::string term = info.param.term;
                           return term.substr(0, term.find('-'));
                         });

TEST_P(LineDrawingTest, APieceTheSetLacksShowsAsCursesPlainStandIn) {
  start("env TERM=" + std::string(GetParam().term) + " LANG=C LC_ALL=C QUILLVANE_MOUSE=off " +
        std::string(QV_CONSOLE_CHECK));
  TmuxSession::Screen screen = tmux_->capture();
  // Byte 0x10 is 16 and stands at row 1, column 17; 0xDB is 219 and stands at row 7, column 28.
  EXPECT_EQ(screen.cell(1, 17).text, GetParam().rightArrow);
  EXPECT_EQ(screen.cell(1, 28).text, GetParam().leftArrow);
  EXPECT_EQ(screen.cell(7, 28).text, GetParam().block);
  EXPECT_EQ(screen.cell(7, 5).text, "\u2500") << "0xC4, which both sets have";
}

struct ColourCase {
  const char* term;
  bool brightColours;  // 16 colours; else bold stands in for the bright half
};

class ColourTest : public TerminalEndToEnd, public ::testing::WithParamInterface<ColourCase> {};

// Rows 10 to 17 hold backgrounds 0 to 7 with two columns for each foreground, so foreground 5 is
// read at columns 11 and 12. Row 18 holds the blinking foregrounds and row 19 the bright
// backgrounds.
TEST_P(ColourTest, EveryColourPairIsShownCellByCell) {
  const ColourCase& c = GetParam();
  start(program(c.term));
  TmuxSession::Screen screen = tmux_->capture();
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      for (int column : {1 + 2 * fg, 2 + 2 * fg}) {
        TmuxSession::Cell cell = screen.cell(10 + bg, column);
        SCOPED_TRACE("fg " + std::to_string(fg) + " bg " + std::to_string(bg));
        // With eight colours the bright half folds onto the dark one, so foreground 12 vanishes on
        // background 4 just as foreground 4 does.
        bool hidden = c.brightColours ? fg == bg : (fg & 7) == bg;
        if (hidden) {
          EXPECT_EQ(cell.text, " ") << "text in its background's colour cannot be seen";
        } else if (c.brightColours) {
          EXPECT_EQ(cell.foreground, indexed(AnsiOf[fg]));
        } else {
          // Foreground 12 is expected as colour 4, ANSI 1, in bold.
          EXPECT_EQ(cell.foreground, indexed(AnsiOf[fg & 7]));
          EXPECT_EQ(cell.bold, fg >= 8);
        }
        EXPECT_EQ(cell.background, indexed(AnsiOf[bg]));
        EXPECT_FALSE(cell.blink);
      }
    }
  }
  for (int fg = 0; fg < 16; ++fg) {
    EXPECT_TRUE(screen.cell(18, 1 + 2 * fg).blink) << "foreground " << fg + 16;
    // Text whose colour comes out as 0 is left unchecked on this row: foreground 0 in both cases,
    // and foreground 8 too where only eight colours exist.
    bool hidden = (c.brightColours ? fg : fg & 7) == 0;
    if (!hidden) {
      EXPECT_EQ(screen.cell(18, 1 + 2 * fg).foreground, indexed(AnsiOf[c.brightColours ? fg : fg & 7]));
    }
  }
  // Eight colours have no bright backgrounds, and bold does not stand in for them: background 12
  // is expected as plain 4.
  for (int bg = 8; bg < 16; ++bg)
    EXPECT_EQ(screen.cell(19, 1 + 2 * (bg - 8)).background, indexed(AnsiOf[c.brightColours ? bg : bg & 7]))
        << "background " << bg;
}

INSTANTIATE_TEST_SUITE_P(Terminals, ColourTest,
                         ::testing::Values(ColourCase{"tmux-256color", true}, ColourCase{"screen", false}),
                         [](const auto& info) { return std::string(info.param.brightColours ? "Colours16" : "Colours8"); });

class KeyTest : public TerminalEndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyTest, NavigationKeysArriveAsTheirKeyCodes) {
  start(program(GetParam()));
  // Keys that stand for no character have negative codes; the others arrive as their character,
  // Enter as 13 and Escape as 27.
  struct {
    const char* name;
    int code;
  } keys[] = {{"C-PPage", -132}, {"C-NPage", -118}, {"Home", -71}, {"End", -79}, {"PPage", -73},
              {"NPage", -81},    {"Up", -72},       {"Down", -80}, {"Left", -75}, {"Right", -77},
              {"Enter", 13},     {"Space", 32},     {"Escape", 27}, {"a", 97}};
  // Each key waits for the echo of the one before. Sent together, Escape and the a after it could
  // be read as one sequence.
  for (const auto& k : keys) EXPECT_TRUE(keyEchoes(k.name, k.code)) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyTest, ::testing::Values("tmux-256color", "screen-256color", "xterm-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

class MouseTest : public TerminalEndToEnd, public ::testing::WithParamInterface<const char*> {
 protected:
  // A mouse report for a 1-based cell in the form the program asked for.
  std::string report(bool sgr, int button, bool press, int column, int row) {
    // The SGR form writes its numbers in decimal and tells press from release by the final letter,
    // so a release still names its button: a left press at column 10, row 5 is "<0;10;5M" after
    // the escape and bracket.
    if (sgr)
      return "\033[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) +
             (press ? "M" : "m");
    // The older form packs each value into one byte with 32 added: a left press at 10, 5 ends in
    // the bytes 32, 42, 37. Every release is button 3, whichever button was down.
    std::string r = "\033[M";
    r.push_back(static_cast<char>(32 + (press ? button : 3)));
    r.push_back(static_cast<char>(32 + column));
    r.push_back(static_cast<char>(32 + row));
    return r;
  }
};

TEST_P(MouseTest, ClicksArriveAtTheirCellWithTheirButton) {
  start(program(GetParam()));
  ASSERT_TRUE(tmux_->waitForText("mouse -1")) << "the mouse reset answers -1";
  // The flag reflects what the program asked of tmux, so it can be read only once the program is
  // up; all reports below are built in that form.
  bool sgr = tmux_->format("#{mouse_sgr_flag}") == "1";
  std::printf("%s asks for %s mouse reports\n", GetParam(), sgr ? "SGR" : "X10");

  tmux_->sendBytes(report(sgr, 0, true, 10, 5));
  // The log counts buttons differently from the reports: button 0 is logged as 1, button 2 as 2,
  // and a release as 0.
  EXPECT_TRUE(logged("mouse 10 5 1"));
  tmux_->sendBytes(report(sgr, 0, false, 10, 5));
  EXPECT_TRUE(logged("mouse 10 5 0"));
  // A press and its release in one read stay two events.
  tmux_->sendBytes(report(sgr, 2, true, 70, 20) + report(sgr, 2, false, 70, 20));
  EXPECT_TRUE(logged("mouse 70 20 2"));
  EXPECT_TRUE(logged("mouse 70 20 0"));
  // The last cell of the screen, the largest position the program has to accept.
  tmux_->sendBytes(report(sgr, 0, true, 80, 25) + report(sgr, 0, false, 80, 25));
  EXPECT_TRUE(logged("mouse 80 25 1"));
  EXPECT_TRUE(logged("mouse 80 25 0"));
  // Button 64 is the wheel turned up. It comes as a key, with the code that Ctrl and Page Up give,
  // and takes its number in the same log.
  tmux_->sendBytes(report(sgr, 64, true, 3, 3));
  EXPECT_TRUE(logged("key -132")) << "the wheel scrolls by a line";
}

INSTANTIATE_TEST_SUITE_P(Terminals, MouseTest, ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

TEST_F(TerminalEndToEnd, AMonochromeTerminalShowsAttributesAndNoPictures) {
  start(program("xterm-mono"));
  TmuxSession::Screen screen = tmux_->capture();
  // Row 11 is background 1, so its first cell must be reversed. On row 10, background 0, column 15
  // is foreground 7 and column 17 is foreground 8, which shows as bold.
  EXPECT_TRUE(screen.cell(11, 1).reverse) << "a coloured background";
  EXPECT_FALSE(screen.cell(10, 15).reverse);
  EXPECT_TRUE(screen.cell(10, 17).bold) << "a bright foreground";
  EXPECT_EQ(screen.cell(10, 17).foreground, Colour{});
  // The key makes two log entries, first itself and then the outcome, so they are checked in this
  // order.
  EXPECT_TRUE(keyEchoes("p", 'p'));
  EXPECT_TRUE(logged("no picture")) << "the graphics mode cannot be set without colours";
}

TEST_F(TerminalEndToEnd, MouseOffLeavesTheTerminalsSelectionAlone) {
  start(program("tmux-256color", "QUILLVANE_MOUSE=off"));
  EXPECT_TRUE(tmux_->waitForText("mouse 0"));
  // Three flags are joined into one answer, so a single comparison shows that no kind of mouse
  // reporting was asked for.
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}"), "000");
}

TEST_F(TerminalEndToEnd, EscArrivesAloneAndPromptly) {
  start(program("tmux-256color"));
  auto sent = std::chrono::steady_clock::now();
  EXPECT_TRUE(keyEchoes("Escape", 27));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
  // The time is printed for the reader and not compared; the test fails only when the echo does
  // not come within the wait.
  std::printf("Esc echoed after %lld ms\n", static_cast<long long>(ms));
}

TEST_F(TerminalEndToEnd, IdleUsesNoProcessorAndAKeyIsAnsweredAtOnce) {
  start(program("tmux-256color"));
  pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  long before = cpuTicks(pid);
  std::this_thread::sleep_for(5s);
  long after = cpuTicks(pid);
  // A -1 here means /proc could not be read, and the share worked out from it would mean nothing.
  ASSERT_GE(before, 0);
  // Ticks divided by ticks per second and by the 5 seconds slept. At 100 ticks per second, 5 ticks
  // are exactly 1 %, which already fails the limit below.
  double percent = 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / 5.0;
  std::printf("idle processor use over 5 s: %.2f %%\n", percent);
  EXPECT_LT(percent, 1.0);

  auto sent = std::chrono::steady_clock::now();
  EXPECT_TRUE(keyEchoes("a", 97));
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
  std::printf("key after the idle answered in %lld ms\n", static_cast<long long>(ms));
}

TEST_F(TerminalEndToEnd, ASmallTerminalShowsTheRequestAndTheScreenComesBack) {
  start(program("tmux-256color"));
  tmux_->resize(60, 20);
  EXPECT_TRUE(tmux_->waitForText("at least 80 by 25"));
  EXPECT_FALSE(tmux_->capture().text().find(" q quit") != std::string::npos);
  tmux_->resize(80, 25);
  // Both conditions must hold in one capture: the legend back on the bottom row and the request
  // gone. Either alone could be met by a screen still being drawn.
  EXPECT_TRUE(tmux_->waitFor([](const TmuxSession::Screen& s) {
    return s.rowText(25).find(" q quit") == 0 && s.text().find("at least") == std::string::npos;
  }));
  EXPECT_TRUE(keyEchoes("b", 98)) << "the program carries on";
  EXPECT_EQ(tmux_->capture().cell(1, 2).text, "\u263A");
}

TEST_F(TerminalEndToEnd, AByteThatBeginsNoCharacterCostsOnlyItself) {
  start(program("tmux-256color"));
  // One burst: a stray byte, then letters and a character of two bytes.
  tmux_->sendBytes("a\xff" "b\xc3\xa9");
  EXPECT_TRUE(logged("key 97"));
  EXPECT_TRUE(logged("key 98"));
  EXPECT_TRUE(logged("key " + std::to_string(Key::unicode(U'\u00e9'))));
  EXPECT_TRUE(keyEchoes("c", 99)) << "keys go on as before";
}

TEST_F(TerminalEndToEnd, TheRequestIsReadableWholeOnATerminalNarrowerThanIt) {
  start(program("tmux-256color"));
  tmux_->resize(20, 10);
  EXPECT_TRUE(tmux_->waitFor([](const TmuxSession::Screen& s) {
    // The middle line is exactly 20 characters and fills the row; the other two are centred, with
    // 2 blanks before 15 characters and 7 before 6.
    return s.rowText(5).find("  Please make the") == 0 && s.rowText(6) == "terminal at least 80" &&
           s.rowText(7).find("       by 25.") == 0;
  })) << tmux_->capture().text();
}

// A terminal with just the rows the request needs shows all of them, the
// last on its bottom row.
TEST_F(TerminalEndToEnd, TheRequestKeepsItsLastLineOnATerminalJustTallEnough) {
  start(program("tmux-256color"));
  // The word "terminal" has eight letters and cannot fit a row of six, so the request has to break
  // inside a word here.
  tmux_->resize(6, 8);
  EXPECT_TRUE(tmux_->waitFor([](const TmuxSession::Screen& s) {
    return s.rowText(1).find("Please") == 0 && s.rowText(7).find("80 by") == 0 && s.rowText(8).find(" 25.") == 0;
  })) << tmux_->capture().text();
}

TEST_F(TerminalEndToEnd, LinesAndColumnsInTheEnvironmentOverrideTheTerminalsSize) {
  // The session is made directly because start waits for the legend, which does not show while the
  // request is up.
  tmux_ = std::make_unique<TmuxSession>(program("tmux-256color", "LINES=20"));
  EXPECT_TRUE(tmux_->waitForText("at least 80 by 25")) << "the pane is 80 by 25, the setting 20 rows";
}

// A setting that is no whole number, or too large for an int, is no size, as
// curses has it; one larger than curses can hold still leaves a terminal
// that holds the screen.
class SizeSettingTest : public TerminalEndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(SizeSettingTest, LeavesTheScreenShown) {
  // Read by their leading digits, "24x" would be 24 rows, "79.5" 79 columns and "1e9" a single
  // row. Each is too small for the screen, and start would then wait for the legend in vain.
  start(program("tmux-256color", GetParam()));
  EXPECT_TRUE(keyEchoes("b", 98));
}

INSTANTIATE_TEST_SUITE_P(Settings, SizeSettingTest,
                         ::testing::Values("LINES=1e9", "LINES=24x", "COLUMNS=79.5", "LINES=99999999999",
                                           "LINES=40000"));

TEST_F(TerminalEndToEnd, KeysTypedWhileTheTerminalIsSmallAreDropped) {
  start(program("tmux-256color"));
  tmux_->resize(60, 20);
  ASSERT_TRUE(tmux_->waitForText("at least 80 by 25"));
  // The q matters most: had it been kept, the program would quit once the terminal grew.
  tmux_->sendKey("a");
  tmux_->sendKey("q");
  // Give the program the time to read them while it is still small.
  std::this_thread::sleep_for(500ms);
  tmux_->resize(80, 25);
  ASSERT_TRUE(tmux_->waitFor([](const TmuxSession::Screen& s) { return s.rowText(25).find(" q quit") == 0; }));
  // This must be event number 1, so neither of the dropped keys may have been logged before it.
  EXPECT_TRUE(keyEchoes("b", 98)) << "the first key read is the one typed after the terminal grew";
  EXPECT_EQ(tmux_->capture().text().find("key 97"), std::string::npos);
}

// What a paste shows in `cat -v` after the program: the marks when the
// terminal was left in bracketed paste mode.
bool pasteAfterwardsIsBare(TmuxSession& tmux) {
  // tmux puts the marks around a paste only when the program in the pane has asked for them. They
  // would come ahead of the text, so once the text shows, a mark would show as well.
  tmux.paste("pasted\n");
  EXPECT_TRUE(tmux.waitForText("pasted"));
  return tmux.capture().text().find("[200~") == std::string::npos;
}

TEST_F(TerminalEndToEnd, BracketedPasteIsOnWhileTheProgramRunsAndOffAfter) {
  // The shell outlives the program, prints its exit status and then becomes cat, which keeps the
  // pane open for the second paste.
  start("sh -c '" + program("tmux-256color") + "; echo exit=$?; exec cat -v'");
  tmux_->paste("q");
  EXPECT_TRUE(keyEchoes("b", 98)) << "the pasted q neither quit nor came as a key";
  tmux_->sendKey("q");
  ASSERT_TRUE(tmux_->waitForText("exit=0"));
  EXPECT_TRUE(pasteAfterwardsIsBare(*tmux_));
}

// Any signal that ends the program by default gives the terminal back, and
// the program still ends by it.
class EndingSignalTest : public TerminalEndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(EndingSignalTest, GivesTheTerminalBack) {
  const int sig = GetParam();
  start("sh -c '" + program("tmux-256color") + "; echo exit=$?; stty -a; exec sleep 60'");
  tmux_->sendBytes(std::string("\033[<0;5;5M"));  // nothing asked for it: must not matter
  pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, sig), 0);
  // A shell reports a death by signal as 128 plus its number: SIGTERM, 15, gives 143.
  ASSERT_TRUE(tmux_->waitForText("exit=" + std::to_string(128 + sig)));
  // What the program had switched on must be off again: the alternate screen, mouse reports and
  // the cursor keys' application mode. The cursor must be visible.
  EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux_->format("#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "0000");
  EXPECT_EQ(tmux_->format("#{keypad_cursor_flag}"), "0");
  EXPECT_EQ(tmux_->format("#{cursor_flag}"), "1");
  std::istringstream words(tmux_->capture().text());
  // Whole words are compared because stty writes a mode that is off with a hyphen, "-icanon", and
  // has others such as "echoe"; a search in the text would find those too.
  std::set<std::string> modes{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
  EXPECT_TRUE(modes.count("icanon")) << "line editing is back";
  EXPECT_TRUE(modes.count("echo")) << "echo is back";
}

// The suffix is the signal's short name without SIG, such as TERM.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, ::testing::Values(SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// A parent may start the program with every signal held back: a resize and
// a SIGTERM reach it all the same.
TEST_F(TerminalEndToEnd, SignalsTheParentHeldBackStillArrive) {
  // GNU env blocks all signals when the option names none, and a blocked set survives exec, so the
  // program starts with it and has to lift it itself.
  start("sh -c 'env --block-signal " + program("tmux-256color") + "; echo exit=$?; exec sleep 60'");
  pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  // A program learns of a new size through SIGWINCH, one of the signals held back.
  tmux_->resize(60, 20);
  EXPECT_TRUE(tmux_->waitForText("at least 80 by 25"));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux_->waitForText("exit=143"));
  EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
}

TEST_F(TerminalEndToEnd, SigtermLeavesBracketedPasteOff) {
  start("sh -c '" + program("tmux-256color") + "; echo exit=$?; exec cat -v'");
  pid_t pid = programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux_->waitForText("exit=143"));
  // The shell has become cat -v by now, so marks left switched on by the killed program would be
  // visible.
  EXPECT_TRUE(pasteAfterwardsIsBare(*tmux_));
}

TEST_F(TerminalEndToEnd, ATitleSequenceInATextIsShownAndChangesNothing) {
  start(program("tmux-256color"));
  std::string title = tmux_->format("#{pane_title}");
  tmux_->sendKey("t");
  // ESC and BEL, the two ends of a sequence that sets the title, show as the code page 437 glyphs
  // for those bytes. Had they reached tmux raw, the title read beforehand would have changed.
  EXPECT_TRUE(tmux_->waitForText("title\u2190]2;hacked\u2022end"));
  EXPECT_EQ(tmux_->format("#{pane_title}"), title);
}

TEST_F(TerminalEndToEnd, AbnormalEndLinesStayOnTheNormalScreen) {
  start("sh -c '" + program("tmux-256color") + "; echo exit=$?; exec sleep 60'");
  tmux_->sendKey("x");
  ASSERT_TRUE(tmux_->waitForText("exit=1"));
  EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
  // Lines written to the alternate screen would vanish with it; finding this one after the end
  // shows that it reached the normal screen.
  EXPECT_NE(tmux_->capture().text().find("Program aborting."), std::string::npos);
}

TEST_F(TerminalEndToEnd, AnOrdinaryEndLeavesNothingBehind) {
  start("sh -c '" + program("tmux-256color") + "; echo exit=$?; exec sleep 60'");
  tmux_->sendKey("q");
  ASSERT_TRUE(tmux_->waitForText("exit=0"));
  EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux_->capture().text().find("q quit"), std::string::npos);
}

TEST_F(TerminalEndToEnd, AnOrdinaryEndOnTheOnlyScreenLeavesTheLastRowBlank) {
  // The linux console has no alternate screen: the shell goes on under
  // what the program showed, on a last row that is blank again. The mouse
  // stays off: curses' console mouse (gpm) leaks a few bytes, which the
  // sanitizer build reports as the program ends.
  start("sh -c '" + program("linux", "QUILLVANE_MOUSE=off") + "; echo exit=$?; exec sleep 60'");
  tmux_->sendKey("q");
  ASSERT_TRUE(tmux_->waitForText("exit=0"));
  EXPECT_EQ(tmux_->capture().text().find("p picture"), std::string::npos);
}

struct CommandCase {
  const char* comspec;  // empty: unset
  const char* expected;
};

class CommandTest : public TerminalEndToEnd, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, TheInterpreterRunsWithTheTerminalHandedOver) {
  // mkdtemp writes the name it picks into this array, so it cannot be a pointer to a literal.
  char folder[] = "/tmp/qv-command-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string mark = std::string(folder) + "/mark";
  // The quotes are for the shell that starts the program. The mark is written only if test -t 0
  // finds a terminal as standard input, so the file proves both that the command ran and that it
  // had the terminal.
  std::string environment = "QVCHECK_COMMAND='test -t 0 && echo ran > " + mark + "'";
  if (*GetParam().comspec) environment += " COMSPEC=" + std::string(GetParam().comspec);
  start(program("tmux-256color", environment));
  EXPECT_TRUE(keyEchoes("c", 'c'));
  // The key is logged first, then the outcome of the command under the next number.
  EXPECT_TRUE(logged(GetParam().expected));
  EXPECT_TRUE(tmux_->waitFor([](const TmuxSession::Screen& s) { return s.cell(1, 2).text == "\u263A"; }))
      << "the screen is back";
  // Read only after the outcome was logged, when the command has already finished.
  bool ran = std::ifstream(mark).good();
  EXPECT_EQ(ran, std::string(GetParam().expected) == "command 0") << "the command ran on the terminal";
  // The file goes first because rmdir removes only an empty folder; where the command never ran
  // there is no file and the call just fails.
  unlink(mark.c_str());
  rmdir(folder);
}

INSTANTIATE_TEST_SUITE_P(Interpreters, CommandTest,
                         ::testing::Values(CommandCase{"", "command 0"}, CommandCase{"/bin/bash", "command 0"},
                                           CommandCase{"/no/such/shell", "command 5"}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Default" : info.index == 1 ? "Comspec" : "Missing"); });

class PictureTest : public TerminalEndToEnd, public ::testing::WithParamInterface<const char*> {};

// The EGA colour a cell of the picture shows: its background when it is a
// blank, its foreground when it is a full block, else both must agree.
int shownColour(const TmuxSession::Cell& cell) {
  if (cell.text == " ") return nearestEga(cell.background);
  if (cell.text == "\u2588") return nearestEga(cell.foreground);
  int fg = nearestEga(cell.foreground);
  // -1 equals no colour number, so a cell that mixes two colours fails every comparison.
  return fg == nearestEga(cell.background) ? fg : -1;
}

TEST_P(PictureTest, TheTestPatternShowsEachColourWhereItBelongs) {
  start(program("tmux-256color", GetParam()));
  tmux_->sendKey("p");
  // Sixteen bars of 40 pixels: five columns each across 80; the middle
  // column of each bar lies wholly inside it.
  auto patternShown = [](const TmuxSession::Screen& s) {
    // Column 5 * colour + 3 runs from 3 for colour 0 to 78 for colour 15, and the rows are the
    // top, the middle and the bottom of the screen.
    for (int colour = 0; colour < 16; ++colour)
      for (int row : {1, 12, 25})
        if (shownColour(s.cell(row, 5 * colour + 3)) != colour) return false;
    return true;
  };
  EXPECT_TRUE(tmux_->waitFor(patternShown));
  TmuxSession::Screen screen = tmux_->capture();
  for (int colour = 0; colour < 16; ++colour) {
    for (int row : {1, 12, 25}) {
      // The same cells are checked once more, one by one, so that a failure names the row and the
      // character found.
      TmuxSession::Cell cell = screen.cell(row, 5 * colour + 3);
      EXPECT_EQ(shownColour(cell), colour) << "row " << row << " text " << cell.text;
      // nearestEga would turn a default background into some colour number, so the kind is checked
      // separately.
      EXPECT_NE(cell.background.kind, Colour::Kind::Default);
    }
  }
  EXPECT_EQ(screen.text().find("q quit"), std::string::npos) << "the picture covers the text";
  tmux_->sendKey("Space");
  // The text is searched for without its number, since the p sent earlier was not checked off in
  // the log.
  EXPECT_TRUE(tmux_->waitForText("picture ended by 32"));
  EXPECT_EQ(tmux_->capture().cell(1, 2).text, "\u263A") << "the text screen is drawn again";
}

// The values hold characters a test name may not, so the names go by position; a change in the
// order needs the same change in the names.
INSTANTIATE_TEST_SUITE_P(Colours, PictureTest, ::testing::Values("COLORTERM=truecolor", "COLORTERM="),
                         [](const auto& info) { return std::string(info.index == 0 ? "TrueColour" : "Indexed256"); });

}  // namespace
