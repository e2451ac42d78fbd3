/*
 * Checks how a text's bytes are judged to be UTF-8 or code page 437, and how UTF-8 lines are then
 * laid out in screen cells. The first tests feed lines straight to the decision, the next lay out
 * and fit single lines, and the last load real files through a LineWindow in both of its forms.
 * Those last tests write a file into a temporary directory, load it, and compare the encoding
 * settled at load with the lines the window holds. The encoding outlives a reload, so later bytes
 * are read by it even when they no longer fit.
 */
#include "document/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/line_window.h"
#include "document/posix_file_system.h"
#include "document/utf8_line.h"
#include "harness/temp_dir.h"

namespace {

// Lines go in order into one fresh decision, because a byte order mark counts as a mark only at
// the start of the first line.
TextEncoding decide(const std::vector<std::string>& lines) {
  EncodingDecision decision;
  for (const std::string& line : lines) decision.addLine(line);
  return decision.decided();
}

// The cases fix an order of precedence. A leading byte order mark settles on UTF-8 even if a later
// line is invalid; without one, a single invalid line outweighs any number of valid ones. Text
// with no byte above ASCII, or no lines at all, gives code page 437. A mark found later is simply
// a valid three-byte sequence, which is why that case still gives UTF-8.
TEST(TextEncodingTest, TheEncodingIsDecidedFromTheLinesRead) {
  struct {
    const char* what;
    std::vector<std::string> lines;
    TextEncoding expected;
  } cases[] = {
      {"ASCII only", {"plain", "text"}, TextEncoding::Cp437},
      {"valid UTF-8 with a multi-byte sequence", {"plain", "caf\xC3\xA9"}, TextEncoding::Utf8},
      {"a wide character", {"\xE6\x97\xA5\xE6\x9C\xAC"}, TextEncoding::Utf8},
      {"a byte order mark and ASCII", {"\xEF\xBB\xBFplain", "text"}, TextEncoding::Utf8},
      {"a byte order mark and an invalid line", {"\xEF\xBB\xBF", "caf\x82"}, TextEncoding::Utf8},
      {"code page 437", {"caf\x82", "\xC9\xCD\xBB"}, TextEncoding::Cp437},
      {"valid lines and one invalid", {"caf\xC3\xA9", "caf\x82"}, TextEncoding::Cp437},
      {"an overlong form", {"\xC0\xAF"}, TextEncoding::Cp437},
      {"a surrogate", {"\xED\xA0\x80"}, TextEncoding::Cp437},
      {"a cut sequence", {"caf\xC3"}, TextEncoding::Cp437},
      {"beyond U+10FFFF", {"\xF4\x90\x80\x80"}, TextEncoding::Cp437},
      {"a byte order mark not at the start", {"plain", "\xEF\xBB\xBF"}, TextEncoding::Utf8},
      {"nothing", {}, TextEncoding::Cp437},
  };
  for (const auto& c : cases) EXPECT_EQ(decide(c.lines), c.expected) << c.what;
}

TEST(TextEncodingTest, ASequenceIsJudgedTheSameWhereverItFallsInALongAsciiLine) {
  struct {
    const char* what;
    std::string sequence;
    TextEncoding expected;
  } cases[] = {
      {"a two-byte character", "\xC3\xA9", TextEncoding::Utf8},
      {"a four-byte character", "\xF0\x9F\x98\x80", TextEncoding::Utf8},
      {"a code page 437 byte", "\x82", TextEncoding::Cp437},
      {"an overlong form", "\xC0\xAF", TextEncoding::Cp437},
      {"a surrogate", "\xED\xA0\x80", TextEncoding::Cp437},
  };
  for (const auto& c : cases) {
    // Running from 0 to 17 on both sides puts the sequence at each offset within a block of up to
    // 16 bytes and across its edge, so a scan taking several bytes at once must agree with one
    // going byte by byte.
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after = 0; after <= 17; ++after) {
        const std::string line = std::string(before, 'a') + c.sequence + std::string(after, 'z');
        EXPECT_EQ(decide({line}), c.expected) << c.what << " after " << before << " and before " << after;
      }
      // Cut off by the end of the line.
      const std::string cut = std::string(before, 'a') + c.sequence.substr(0, c.sequence.size() - 1);
      // A one-byte sequence cut short leaves nothing but ASCII, so there is no broken sequence to
      // judge.
      if (c.sequence.size() > 1) {
        EXPECT_EQ(decide({cut}), TextEncoding::Cp437) << c.what << " cut after " << before;
      }
    }
  }
  EXPECT_EQ(decide({std::string(80, 'a'), std::string(33, 'b')}), TextEncoding::Cp437);
}

// The cells run: accented e in 1, the wide character in 2 and 3, the invalid byte in 4, the
// control in 5, x in 6. The byte order mark takes no cell and belongs to no character, so the
// first one starts at byte 3.
TEST(Utf8LineTest, CharactersTakeTheirCellsAndMarksJoinTheCellBefore) {
  // BOM, "e" with a combining acute, a wide character, an invalid byte, a
  // C1 control, "x".
  const std::string line = "\xEF\xBB\xBF" "e\xCC\x81" "\xE6\x97\xA5" "\xFF" "\xC2\x85" "x";
  std::vector<LineCharacter> ch;
  layOutUtf8(line, ch);
  ASSERT_EQ(ch.size(), 5u);
  EXPECT_EQ(ch[0].column, 1);
  EXPECT_EQ(ch[0].glyph.count, 2);
  EXPECT_EQ(ch[0].glyph.codePoints[1], 0x301u);
  EXPECT_EQ(line.substr(ch[0].firstByte, ch[0].endByte - ch[0].firstByte), "e\xCC\x81");
  EXPECT_EQ(ch[1].column, 2);
  EXPECT_EQ(ch[1].width(), 2);
  EXPECT_EQ(ch[2].column, 4);
  EXPECT_EQ(ch[2].glyph.codePoints[0], 0xFFFDu) << "an invalid byte";
  EXPECT_EQ(ch[3].glyph.codePoints[0], 0xFFFDu) << "a control outside ASCII";
  EXPECT_EQ(ch[4].column, 6);
  // A lone ASCII character leaves its glyph empty; code points are stored for the others.
  EXPECT_TRUE(ch[4].glyph.empty());
  EXPECT_EQ(utf8Cells(line), 6);
  EXPECT_EQ(characterAt(ch, 3), 1) << "the right half of the wide character";
  // The result is an index into the characters, or -1 for a column past the last one.
  EXPECT_EQ(characterAt(ch, 7), -1);
}

TEST(Utf8LineTest, AFieldHoldsWholeCharactersInItsCellsAndIsFilledWithBlanks) {
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "\xE6\x97\xA5";  // 80 cells
  std::string field = wide;
  // 39 wide characters fill 78 cells in 117 bytes, and a blank takes the 79th.
  fitUtf8Field(field, 79);
  EXPECT_EQ(utf8Cells(field), 79);
  EXPECT_EQ(field, wide.substr(0, 39 * 3) + " ") << "the 40th would stand half outside";
  std::string short_ = "caf\xC3\xA9";
  fitUtf8Field(short_, 79);
  EXPECT_EQ(short_, "caf\xC3\xA9" + std::string(75, ' '));
}

class LineWindowEncodingTest : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay below dir, whose path initializes it.
  PosixFileSystem files{dir.path()};
};

// The accented line has 158 bytes in 79 cells, so a field cut by bytes would lose half of it. The
// AsRead form neither pads nor cuts, dropping only the line ending.
TEST_F(LineWindowEncodingTest, TheLoadDecidesAndTheReaderFieldsCountCells) {
  std::string accented;
  for (int i = 0; i < 79; ++i) accented += "\xC3\xA9";
  dir.write("U.TXT", accented + "x\r\nplain\r\n");
  LineWindow reading(WindowForm::Fields);
  ASSERT_EQ(reading.fillAtLoad(files, "U.TXT", 2), 0);
  EXPECT_EQ(reading.encoding(), TextEncoding::Utf8);
  EXPECT_EQ(reading.windowLine(1), accented) << "79 cells, the 80th character cut";
  EXPECT_EQ(reading.windowLine(2), "plain" + std::string(74, ' '));

  dir.write("C.TXT", "caf\x82\r\n");
  LineWindow authoring(WindowForm::AsRead);
  ASSERT_EQ(authoring.fillAtLoad(files, "C.TXT", 1), 0);
  EXPECT_EQ(authoring.encoding(), TextEncoding::Cp437);
  EXPECT_EQ(authoring.windowLine(1), "caf\x82");
}

TEST_F(LineWindowEncodingTest, AnInvalidSequenceMetAtAReloadShowsAsTheReplacementCharacter) {
  dir.write("U.TXT", "caf\xC3\xA9\r\nna\xC3\xAFve\r\n");
  LineWindow window(WindowForm::AsRead);
  ASSERT_EQ(window.fillAtLoad(files, "U.TXT", 2), 0);
  ASSERT_EQ(window.encoding(), TextEncoding::Utf8);
  dir.write("U.TXT", "caf\xC3\xA9\r\nna\x8B\xAFve\r\n");  // changed on disk, same offsets
  ASSERT_EQ(window.reloadWindow(files, "U.TXT", 0, 2), 0);
  EXPECT_EQ(window.encoding(), TextEncoding::Utf8) << "decided at load only";
  std::vector<LineCharacter> ch;
  layOutUtf8(window.windowLine(2), ch);
  ASSERT_EQ(ch.size(), 6u);
  // Each stray byte becomes a replacement character of its own, one cell wide, so v moves from
  // column 4 to 5.
  EXPECT_EQ(ch[2].glyph.codePoints[0], 0xFFFDu);
  EXPECT_EQ(ch[3].glyph.codePoints[0], 0xFFFDu);
  EXPECT_EQ(ch[4].column, 5);
}

// The columns of a link are counted in the text's encoding: both programs
// must read a text alike, though the reader holds 50 lines more.
TEST_F(LineWindowEncodingTest, BothFormsDecideFromTheSameLines) {
  std::string text = "caf\xC3\xA9 PATTERN.PCX\r\n";
  for (int line = 2; line <= 900; ++line) text += line == 770 ? "byte \xFF\r\n" : "plain\r\n";
  dir.write("T.TXT", text);
  LineWindow authoring(WindowForm::AsRead), reading(WindowForm::Fields);
  ASSERT_EQ(authoring.fillAtLoad(files, "T.TXT", 900), 0);
  ASSERT_EQ(reading.fillAtLoad(files, "T.TXT", 900), 0);
  EXPECT_EQ(authoring.encoding(), TextEncoding::Utf8);
  EXPECT_EQ(reading.encoding(), TextEncoding::Utf8) << "line 770 lies outside the authoring window";
}

// The reader keeps only the start of a long line, but decides from all of
// it, as the authoring program and the link check do.
TEST_F(LineWindowEncodingTest, BothFormsDecideFromWholeLongLines) {
  // After the x, each accent starts at an odd offset, so a cut at any even length splits one.
  // Judged by that cut piece, the line would wrongly seem invalid.
  std::string accents = "x";  // its field's bytes end inside an accent
  for (int i = 0; i < 400; ++i) accents += "\xC3\xA9";
  const struct {
    std::string longLine;
    TextEncoding decided;
  } cases[] = {
      {accents, TextEncoding::Utf8},
      {std::string(700, 'x') + "\x82", TextEncoding::Cp437},  // beyond the field's bytes
  };
  for (const auto& c : cases) {
    dir.write("T.TXT", "caf\xC3\xA9\r\n" + c.longLine + "\r\nend\r\n");
    LineWindow authoring(WindowForm::AsRead), reading(WindowForm::Fields);
    ASSERT_EQ(authoring.fillAtLoad(files, "T.TXT", 3), 0);
    ASSERT_EQ(reading.fillAtLoad(files, "T.TXT", 3), 0);
    EXPECT_EQ(authoring.encoding(), c.decided);
    EXPECT_EQ(reading.encoding(), c.decided) << c.longLine.size() << " bytes";
    // The rest of a long line must be consumed, not spill into the next one.
    EXPECT_EQ(reading.windowLine(3), "end" + std::string(76, ' '));
  }
}

}  // namespace
