/*
 * Checks the painter by playing its output back: the tests fill a TextGrid, paint it, feed the
 * bytes sent to a small model of a terminal and compare the model's cells with what should be
 * seen. The fixture's use() loads a terminal description and builds the painter from it, so it has
 * to run before anything is painted. paint() hands over the dirty rows and returns the bytes as
 * well, for tests that expect an exact sequence. The model keeps its cells, cursor and attributes
 * between paints, so a partial update is judged together with all that was painted before it.
 */
#include "console/terminal/screen_painter.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A terminal as far as the painter drives it: cursor addressing, clearing,
// SGR attributes and colours, the line-drawing set, UTF-8 text, automatic
// margins (wrapping at once, or at the next character where the terminal
// eats the newline) and scrolling at the bottom.
class ModelTerminal {
 public:
  // What one position looks like. A colour of -1 is the terminal's default, kept apart from 0 so
  // that a cell never coloured does not pass for black.
  struct Cell {
    std::string text = " ";
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool lineDrawing = false;
  };

  // Rows and columns count from 0 in the model, but from 1 in the grid and in cursor sequences.
  ModelTerminal(int width, int height, bool eatsNewline)
      : columns_(width), rows_(height), eatsNewline_(eatsNewline), cells_(height, std::vector<Cell>(width)) {}

  // Pen, cursor and pending wrap carry over to the next call, but a sequence cut between two calls
  // does not: the bytes given must end on a whole one.
  void take(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }
  const Cell& cell(int row, int column) const { return cells_[row][column]; }
  // Counts the rows pushed off the top.
  int scrolls() const { return scrolls_; }

 private:
  // Consumes one control sequence, control byte or character at i and returns the index of what
  // follows it.
  size_t step(const std::string& b, size_t i) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x1B && i + 1 < b.size() && b[i + 1] == '[') return csi(b, i + 2);
    if (c == 0x1B && i + 2 < b.size() && b[i + 1] == '(') {
      // Here '0' selects the line-drawing set and any other letter leaves it.
      pen_.lineDrawing = b[i + 2] == '0';
      return i + 3;
    }
    // Naming the second set changes nothing by itself: shift out, handled next, switches line
    // drawing on directly.
    if (c == 0x1B && i + 2 < b.size() && b[i + 1] == ')') return i + 3;
    if (c == 0x0E || c == 0x0F) {
      pen_.lineDrawing = c == 0x0E;
      return i + 1;
    }
    if (c == '\r') {
      column_ = 0;
      // Without this the next character would still wrap, one row too low.
      pending_ = false;
      return i + 1;
    }
    // Other control bytes are ignored. An escape not matched above loses just its ESC byte, so the
    // rest of it lands in the cells as text.
    if (c < 0x20) return i + 1;
    // The lead byte gives the length in UTF-8: 0xE4 lies from 0xE0 to 0xEF, so three bytes go into
    // a single cell.
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    put(b.substr(i, n));
    return i + n;
  }

  // Starts just after ESC [ and gathers parameters up to the final byte, which is the first one
  // from 0x40 to 0x7E.
  size_t csi(const std::string& b, size_t i) {
    std::string params;
    while (i < b.size() && !(b[i] >= 0x40 && b[i] <= 0x7E)) params += b[i++];
    char final = b[i];
    std::vector<int> p;
    // Private sequences, such as the one that shows the cursor, keep p empty and match no case
    // below.
    if (!params.empty() && params[0] != '?') {
      size_t start = 0;
      for (;;) {
        size_t semi = params.find(';', start);
        // For the last number semi is npos, and substr stops at the end of the string. "1;10"
        // gives 1 and 10, and an empty number gives 0.
        p.push_back(std::atoi(params.substr(start, semi - start).c_str()));
        if (semi == std::string::npos) break;
        start = semi + 1;
      }
    }
    // A missing or zero position means 1, so a bare ESC [H goes to the top left, and ESC [1;10H to
    // row 0, column 9.
    if (final == 'H') {
      // A terminal keeps the cursor within its cells.
      row_ = std::min(rows_, p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
      column_ = std::min(columns_, p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
      // Addressing the cursor cancels a wrap still to come, so the painter may fill a last column
      // and then move elsewhere.
      pending_ = false;
    } else if (final == 'J') {
      // Clears every cell whatever the parameter and, unlike a cursor move, leaves the cursor
      // where it is.
      for (auto& row : cells_)
        for (Cell& cell : row) cell = blank();
    } else if (final == 'K') {
      for (int c = column_; c < columns_; ++c) cells_[row_][c] = blank();
    } else if (final == '@') {
      // Blanks pushed in at the cursor; what goes past the row's end is lost.
      const int n = std::min(columns_ - column_, p.empty() || p[0] < 1 ? 1 : p[0]);
      auto& row = cells_[row_];
      // Moves from the right end, since source and target overlap. With 80 columns, the cursor at
      // 78 and n = 1, cell 78 goes to 79, the old 79 is lost and 78 becomes blank; the cursor
      // stays at 78.
      std::move_backward(row.begin() + column_, row.end() - n, row.end());
      std::fill(row.begin() + column_, row.begin() + column_ + n, blank());
    } else if (final == 'm') {
      sgr(p);
    }
    return i + 1;
  }

  void sgr(std::vector<int> p) {
    // A sequence without numbers is a reset, the same as 0.
    if (p.empty()) p.push_back(0);
    for (size_t k = 0; k < p.size(); ++k) {
      int v = p[k];
      if (v == 0) {
        // A reset covers attributes and colours but not the character set, which has its own
        // sequences.
        bool lineDrawing = pen_.lineDrawing;
        pen_ = Cell{};
        pen_.lineDrawing = lineDrawing;
      } else if (v == 1) pen_.bold = true;
      else if (v == 5) pen_.blink = true;
      else if (v == 7) pen_.reverse = true;
      else if (v >= 30 && v <= 37) pen_.foreground = v - 30;
      else if (v >= 40 && v <= 47) pen_.background = v - 40;
      else if (v >= 90 && v <= 97) pen_.foreground = v - 90 + 8;
      else if (v >= 100 && v <= 107) pen_.background = v - 100 + 8;
      else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
        (v == 38 ? pen_.foreground : pen_.background) = p[k + 2];
        // Skips the 5 and the colour number: in 38;5;12 the 5 would otherwise be read as blink.
        k += 2;
      }
    }
  }

  // An erased cell takes the pen's background but no other attribute, as on a terminal that erases
  // in colour.
  Cell blank() const {
    Cell cell;
    cell.background = pen_.background;
    return cell;
  }

  void put(const std::string& text) {
    // A wrap held back from the last column happens now, before the character is placed.
    if (pending_) newLine();
    Cell cell = pen_;
    cell.text = text;
    cells_[row_][column_] = cell;
    if (column_ + 1 < columns_) {
      ++column_;
    } else if (eatsNewline_) {
      // The cursor stays on the last column until another character comes. This is what lets the
      // bottom right cell be filled without scrolling.
      pending_ = true;
    } else {
      newLine();
    }
  }

  // Goes to the start of the next row. On the bottom row the top one is dropped instead and a
  // blank one added below, so the number of rows stays the same.
  void newLine() {
    pending_ = false;
    column_ = 0;
    if (row_ + 1 < rows_) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.emplace_back(columns_, blank());
    ++scrolls_;
  }

  int columns_, rows_;
  bool eatsNewline_;
  std::vector<std::vector<Cell>> cells_;
  Cell pen_;
  int row_ = 0, column_ = 0;
  bool pending_ = false;
  int scrolls_ = 0;
};

// The ANSI number of a PC colour.
int ansi(int pc) {
  // PC colours have blue in bit 0 and red in bit 2, ANSI colours the other way round, so 1 and 4
  // change places, as do 3 and 6. Bit 3, for bright, is kept: 14 becomes 3 + 8 = 11.
  static constexpr int Dark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return Dark[pc & 7] + (pc & 8);
}

class ScreenPainterTest : public ::testing::Test {
 protected:
  // Loads a terminal description as curses would, without a terminal.
  void use(const char* type, bool utf8) {
    // The old painter goes first, because it was built on the strings replaced below.
    painter_.reset();
    if (cur_term != nullptr) del_curterm(cur_term);
    int error = 0;
    int fd = open("/dev/null", O_WRONLY);
    // Given somewhere to put the error, setupterm returns on an unknown type instead of ending the
    // program.
    ASSERT_EQ(setupterm(type, fd, &error), OK) << type;
    close(fd);
    strings_ = std::make_unique<TerminalStrings>();
    // tigetnum answers from the description just loaded, with a negative number where it has none;
    // the painter then gets 0 colours.
    const int colours = tigetnum("colors") > 0 ? tigetnum("colors") : 0;
    painter_ = std::make_unique<ScreenPainter>(*strings_, glyphs_, lines_, utf8, colours);
  }
  void TearDown() override {
    painter_.reset();
    // cur_term belongs to the whole process and would otherwise last into the next test.
    if (cur_term != nullptr) del_curterm(cur_term);
  }
  // Paints the dirty rows into the model and gives the bytes sent.
  std::string paint(ModelTerminal& terminal) {
    painter_->paint(grid, grid.takeDirty());
    std::string bytes = painter_->bytes();
    // Emptied so that the next paint returns its own bytes alone.
    painter_->bytes().clear();
    terminal.take(bytes);
    return bytes;
  }
  // Every cell of the model shows what the grid holds, on a terminal of 16
  // colours or more.
  void expectShows(const ModelTerminal& terminal) {
    // A failed assertion leaves this helper at the first wrong cell, but the calling test goes on.
    for (int r = 1; r <= Console::Rows; ++r)
      for (int c = 1; c <= Console::Columns; ++c) {
        const TextGrid::Cell g = grid.cell(r, c);
        const ModelTerminal::Cell& t = terminal.cell(r - 1, c - 1);
        // Text in the colour of its background cannot be seen, and the painter is expected to send
        // a blank for it.
        const bool hidden = g.foreground == g.background;
        ASSERT_EQ(t.text, hidden ? " " : std::string(1, static_cast<char>(g.character))) << r << "," << c;
        ASSERT_EQ(t.background, ansi(g.background)) << r << "," << c;
        // A blank shows no foreground and no blinking.
        if (hidden || g.character == ' ') continue;
        ASSERT_EQ(t.foreground, ansi(g.foreground)) << r << "," << c;
        ASSERT_EQ(t.blink, g.blink) << r << "," << c;
      }
  }

  Cp437Glyphs glyphs_;
  // A test that needs line drawings fills these in before use(), which hands them to the painter.
  ScreenPainter::LineDrawings lines_{};
  std::unique_ptr<TerminalStrings> strings_;
  std::unique_ptr<ScreenPainter> painter_;
  TextGrid grid;
};

class RandomRunTest : public ScreenPainterTest, public ::testing::WithParamInterface<const char*> {};

// On a terminal that erases in colour and on one that does not.
INSTANTIATE_TEST_SUITE_P(Terminals, RandomRunTest, ::testing::Values("xterm-256color", "tmux-256color"));

TEST_P(RandomRunTest, EveryScreenShowsWhatTheGridHolds) {
  use(GetParam(), true);
  ModelTerminal terminal(80, 25, true);
  // The fixed seed gives the same changes on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    // Now a few cells, now a stretch of a row, now rows scrolled.
    int changes = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < changes; ++i) {
      // Adding 16 to the foreground sets blinking, here for every fifth write. Foreground and
      // background sometimes come out equal, which covers hidden text.
      grid.setColours(static_cast<int>(random() % 16) + (i % 5 == 0 ? 16 : 0), static_cast<int>(random() % 8));
      grid.moveTo(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 80));
      std::string text(1 + random() % 12, static_cast<char>('a' + random() % 26));
      grid.write(text);
    }
    // Rounds 3, 10, 17 and so on. The new row is yellow on blue: 0x1E holds background 1 and
    // foreground 14.
    if (round % 7 == 3) grid.scrollText(Console::Scroll::Up, 0x1E);
    paint(terminal);
    expectShows(terminal);
  }
  EXPECT_EQ(terminal.scrolls(), 0);
}

TEST_F(ScreenPainterTest, AnUnchangedScreenSendsNothingAndOneCellSendsLittle) {
  use("xterm-256color", true);
  ModelTerminal terminal(80, 25, true);
  grid.write("Line 00001 the quick brown fox");
  paint(terminal);
  expectShows(terminal);
  // Being dirty only makes the painter look at a row; cells already shown as they are need no
  // bytes.
  grid.markAllDirty();
  EXPECT_EQ(paint(terminal), "");
  // Column 10 is the last digit of 00001. One position and one character suffice, as the colours
  // have not changed.
  grid.moveTo(1, 10);
  grid.write("7");
  EXPECT_EQ(paint(terminal), "\033[1;10H7");
  expectShows(terminal);
}

TEST_F(ScreenPainterTest, ALargerTerminalIsBlankOnBlackAroundTheScreen) {
  use("xterm-256color", true);
  ModelTerminal terminal(100, 30, true);
  painter_->setSize(100, 30);
  // A blue screen, so that the black border around it can be told apart.
  grid.setColours(14, 1);
  grid.clear();
  paint(terminal);
  expectShows(terminal);
  // Counted from 0: right of the first row, the end of the screen's last row, the start of the row
  // below it, and the terminal's last cell.
  for (auto [r, c] : {std::pair{0, 80}, {24, 99}, {25, 0}, {29, 99}}) {
    const ModelTerminal::Cell& t = terminal.cell(r, c);
    EXPECT_EQ(t.text, " ");
    EXPECT_EQ(t.background, 0) << r << "," << c;
  }
  EXPECT_EQ(terminal.scrolls(), 0);
}

TEST_F(ScreenPainterTest, ASmallerTerminalIsBlankedWithinItsOwnSize) {
  // Cleared black by a terminal that erases in colour, painted black on one that does not.
  for (const char* type : {"xterm-256color", "tmux-256color"}) {
    use(type, true);
    ModelTerminal terminal(60, 20, true);
    painter_->setSize(60, 20);
    painter_->blankAll();
    // Row and column count from 0 here. The 43 characters take columns 8 to 50 of 60, and column
    // 7, checked below, stays blank.
    painter_->write(10, 8, "Please make the terminal at least 80 by 25.");
    terminal.take(painter_->bytes());
    EXPECT_EQ(terminal.scrolls(), 0) << type;
    EXPECT_EQ(terminal.cell(10, 8).text, "P") << type;
    for (auto [r, c] : {std::pair{0, 0}, {9, 59}, {19, 59}, {10, 7}}) {
      EXPECT_EQ(terminal.cell(r, c).text, " ") << type << " " << r << "," << c;
      EXPECT_EQ(terminal.cell(r, c).background, 0) << type << " " << r << "," << c;
    }
  }
}

// Terminals whose automatic margins wrap at once, so that writing the last
// cell would scroll the screen: the cell goes in beside it and an insert
// pushes it there, where the terminal can insert.
struct CornerCase {
  const char* type;
  const char* corner;  // what the last cell shows
};

class CornerTest : public ScreenPainterTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerTest, TheLastCellIsShownWithoutScrollingWhereTheTerminalCanInsert) {
  use(GetParam().type, false);
  ModelTerminal terminal(80, 25, false);
  // "corn" takes columns 75 to 78 and "er" 79 and 80, the last cell of the screen. The colours
  // change between n and e, so an insert that carried the wrong colours along would show.
  grid.moveTo(25, 75);
  grid.setColours(14, 1);
  grid.write("corn");
  grid.setColours(15, 4);
  grid.write("er");
  paint(terminal);
  EXPECT_EQ(terminal.scrolls(), 0);
  EXPECT_EQ(terminal.cell(0, 0).text, " ") << "the screen stayed where it was";
  EXPECT_EQ(terminal.cell(24, 74).text, "c");
  EXPECT_EQ(terminal.cell(24, 77).text, "n");
  // The cell beside the corner is used to bring the last character in, so it must end up with its
  // own again.
  EXPECT_EQ(terminal.cell(24, 78).text, "e");
  EXPECT_EQ(terminal.cell(24, 79).text, GetParam().corner);
  // Colours can be compared only where the corner was filled and the description, still loaded,
  // has colours.
  if (std::string(GetParam().corner) == "r" && tigetnum("colors") >= 8) {
    EXPECT_EQ(terminal.cell(24, 77).background, terminal.cell(24, 76).background) << "each keeps its own colours";
    EXPECT_EQ(terminal.cell(24, 79).background, terminal.cell(24, 78).background);
    EXPECT_NE(terminal.cell(24, 78).background, terminal.cell(24, 77).background);
  }
}

// The last argument names each test after its terminal. Test names may hold only letters, digits
// and underscores, which these three types satisfy.
INSTANTIATE_TEST_SUITE_P(Types, CornerTest,
                         ::testing::Values(CornerCase{"ansi", "r"},     // inserts by count
                                           CornerCase{"sun", "r"},      // inserts one
                                           CornerCase{"pcansi", " "}),  // cannot insert: left alone
                         [](const auto& info) { return std::string(info.param.type); });

TEST_F(ScreenPainterTest, AWideCharacterDoesNotShiftWhatFollowsWhateverWidthTheTerminalGivesIt) {
  use("xterm-256color", true);
  ModelTerminal terminal(80, 25, true);  // shows every character one column wide
  Glyph wide;
  wide.add(0x4E2D);
  wide.width = 2;
  grid.moveTo(3, 1);
  grid.writeGlyph(wide);
  grid.write("after");
  paint(terminal);
  EXPECT_EQ(terminal.cell(2, 0).text, "\u4E2D");
  // The model's cursor stood at column 1 after the wide character, while the grid goes on at
  // column 2. The text lands there only if the painter sends the position anew.
  EXPECT_EQ(terminal.cell(2, 2).text, "a");
  EXPECT_EQ(terminal.cell(2, 6).text, "r");
}

TEST_F(ScreenPainterTest, WithoutUtf8BoxPiecesGoInTheLineDrawingSetAndTheRestAsPlainStandIns) {
  // Set before use() builds the painter: the letter l, to be sent in the line-drawing set.
  lines_[static_cast<size_t>(Cp437Glyphs::LineSymbol::UpperLeft)] = {'l', true};
  use("vt100", false);
  ModelTerminal terminal(80, 25, true);
  grid.write(std::string("\xDA") + "x\x82");  // a corner, a letter, e with an acute accent
  paint(terminal);
  EXPECT_EQ(terminal.cell(0, 0).text, "l");
  EXPECT_TRUE(terminal.cell(0, 0).lineDrawing);
  EXPECT_EQ(terminal.cell(0, 1).text, "x");
  // The line-drawing set has to be left again before the x, or it would show as a box piece.
  EXPECT_FALSE(terminal.cell(0, 1).lineDrawing);
  EXPECT_EQ(terminal.cell(0, 2).text, "e");
  EXPECT_EQ(terminal.cell(0, 2).foreground, -1) << "no colours on this terminal";
}

TEST_F(ScreenPainterTest, HandingTheTerminalBackTurnsAttributesOffAndShowsTheCursor) {
  use("xterm-256color", true);
  ModelTerminal terminal(80, 25, true);
  grid.setColours(15 + 16, 4);  // blinking white on red
  grid.write("x");
  paint(terminal);
  painter_->showCursor(false);
  painter_->release();
  // paint() has emptied the buffer, so these bytes come from showCursor() and release() alone.
  std::string bytes = painter_->bytes();
  EXPECT_NE(bytes.find("\033[m"), std::string::npos);
  EXPECT_NE(bytes.find("\033[?25h"), std::string::npos);
  painter_->bytes().clear();
  // The grid is unchanged, so a painter that still relied on what it had shown would send nothing.
  grid.markAllDirty();
  EXPECT_NE(paint(terminal).find("\033[H\033[2J"), std::string::npos) << "after the hand-over the screen is painted afresh";
  expectShows(terminal);
}

}  // namespace
