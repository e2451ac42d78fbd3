/*
 * Checks how raw terminal input becomes key codes: characters, function keys through their
 * bindings, and text between paste marks, which is flagged as pasted. The paste tests feed lists
 * of reports through a fresh decoder, which appends zero or more decoded keys for each report.
 * Inside a paste it must hold back characters that could begin an end mark until it knows whether
 * they do.
 */
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

TEST(KeyDecoderTest, TypedCharactersOutsideAsciiBecomeTheirUnicodeKeys) {
  KeyDecoder decoder;
  struct {
    char32_t typed;
    KeyCode key;
  } cases[] = {{U'a', 97},        {U' ', Key::Space},   {U'\r', Key::Enter}, {U'\n', Key::Enter},
               {27, Key::Esc},    {127, Key::Backspace}, {8, Key::Backspace},
               {U'\u00E9', Key::unicode(0xE9)},   {U'\u00FC', Key::unicode(0xFC)},
               {U'\u2591', Key::unicode(0x2591)}, {U'\u4E2D', Key::unicode(0x4E2D)},
               {0, Key::None}};
  for (const auto& c : cases) {
    // Keys beyond ASCII must lie above 255, so that U+00E9 cannot be confused with a key code
    // equal to the byte value 0xE9.
    if (c.typed >= 128) {
      EXPECT_GT(decoder.character(c.typed), 255);
    }
    EXPECT_EQ(decoder.character(c.typed), c.key) << "typed U+" << std::hex << static_cast<std::uint32_t>(c.typed);
  }
}

TEST(KeyDecoderTest, FunctionKeysGoThroughTheirBindings) {
  KeyDecoder decoder;
  // A code without a binding gives no key; the same code works once bound below.
  EXPECT_EQ(decoder.functionKey(0x6000), Key::None);
  decoder.bind(0x6000, Key::CtrlPgUp);
  decoder.bind(0x152, Key::PgDn);
  EXPECT_EQ(decoder.functionKey(0x6000), Key::CtrlPgUp);
  EXPECT_EQ(decoder.functionKey(0x152), Key::PgDn);
}

TEST(KeyDecoderTest, TheSequencesOfMultiplexersAreBoundByHand) {
  // What tmux and screen send whatever TERM says inside them.
  struct {
    std::string_view bytes;
    KeyCode key;
  } sent[] = {{"\033[5;5~", Key::CtrlPgUp}, {"\033[6;5~", Key::CtrlPgDn}, {"\033[1~", Key::Home},
              {"\033[4~", Key::End},        {"\033[H", Key::Home},        {"\033[F", Key::End},
              {"\033[Z", Key::ShiftTab}};
  for (const auto& s : sent) {
    bool bound = false;
    for (const KeyDecoder::Sequence& seq : KeyDecoder::extraSequences())
      if (seq.bytes == s.bytes) bound = seq.key == s.key;
    // The escape byte is cut from the message and written as "ESC", so that a failure does not
    // send a live sequence to the terminal.
    EXPECT_TRUE(bound) << "ESC" << s.bytes.substr(1);
  }
}

// One report of the key reader: a function key code, or a character.
struct Report {
  bool function;
  // Holds a function key code or a character value, depending on the flag above.
  int value;
};

constexpr int StartMark = 0x6100;
constexpr int EndMark = 0x6101;
constexpr int PgDnCode = 0x152;

Report fn(int code) { return {true, code}; }
std::vector<Report> chars(std::string_view text) {
  std::vector<Report> reports;
  for (unsigned char c : text) reports.push_back({false, c});
  return reports;
}

// The inner lists only make the cases easier to write: the decoder sees one unbroken stream, and
// its paste state carries over from one part to the next. A new decoder for each call keeps the
// cases apart.
std::vector<KeyDecoder::Decoded> decode(const std::vector<std::vector<Report>>& parts) {
  KeyDecoder decoder;
  decoder.bind(PgDnCode, Key::PgDn);
  decoder.bindPasteMarks(StartMark, EndMark);
  std::vector<KeyDecoder::Decoded> out;
  for (const auto& part : parts)
    for (const Report& r : part) {
      if (r.function)
        decoder.takeFunctionKey(r.value, out);
      else
        decoder.takeCharacter(static_cast<char32_t>(r.value), out);
    }
  return out;
}

std::vector<KeyDecoder::Decoded> keys(std::string_view text, bool pasted) {
  std::vector<KeyDecoder::Decoded> out;
  // A newline is expected as Enter, just as the decoder turns it into that key.
  for (unsigned char c : text) out.push_back({c == '\n' ? Key::Enter : static_cast<KeyCode>(c), pasted});
  return out;
}

// Joins expected lists, so that a case can mix typed and pasted stretches.
std::vector<KeyDecoder::Decoded> operator+(std::vector<KeyDecoder::Decoded> a, const std::vector<KeyDecoder::Decoded>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(KeyDecoderTest, KeysBetweenThePasteMarksAreMarkedPasted) {
  struct Case {
    const char* what;
    std::vector<std::vector<Report>> reports;
    std::vector<KeyDecoder::Decoded> expected;
  };
  // With "ESC [ 2 0 x" the first four characters are held as a possible end mark; x breaks the
  // match and all five come out as pasted. With "ESC [ ESC [201~ y" the second escape releases the
  // first two characters and begins a new match, which completes and ends the paste, so y counts
  // as typed. A function key also releases held characters, and they must come out before it to
  // keep the order.
  const Case cases[] = {
      {"typed keys", {chars("q"), {fn(PgDnCode)}}, keys("q", false) + std::vector<KeyDecoder::Decoded>{{Key::PgDn, false}}},
      {"a paste between typed keys",
       {chars("a"), {fn(StartMark)}, chars("q\ny"), {fn(PgDnCode), fn(EndMark)}, chars("b")},
       keys("a", false) + keys("q\ny", true) + std::vector<KeyDecoder::Decoded>{{Key::PgDn, true}} + keys("b", false)},
      {"an end mark split into characters", {{fn(StartMark)}, chars("q\033[201~n")}, keys("q", true) + keys("n", false)},
      {"a broken end mark is pasted text",
       {{fn(StartMark)}, chars("\033[20x"), {fn(EndMark)}, chars("n")},
       std::vector<KeyDecoder::Decoded>{{Key::Esc, true}} + keys("[20x", true) + keys("n", false)},
      {"an escape that begins the end mark after a false start",
       {{fn(StartMark)}, chars("\033[\033[201~y")},
       std::vector<KeyDecoder::Decoded>{{Key::Esc, true}} + keys("[", true) + keys("y", false)},
      {"held characters come back before a function key",
       {{fn(StartMark)}, chars("\033["), {fn(PgDnCode), fn(EndMark)}},
       std::vector<KeyDecoder::Decoded>{{Key::Esc, true}, {'[', true}, {Key::PgDn, true}}},
      {"an end mark outside a paste is not looked for", {chars("\033[201~")},
       std::vector<KeyDecoder::Decoded>{{Key::Esc, false}} + keys("[201~", false)},
      {"an unbound function key inside a paste gives nothing", {{fn(StartMark), fn(0x7777), fn(EndMark)}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.reports), c.expected) << c.what;
}

TEST(KeyDecoderTest, WithoutPasteMarksNothingIsPasted) {
  KeyDecoder decoder;
  std::vector<KeyDecoder::Decoded> out;
  // No paste marks are bound here, so even the code -1 must not be taken for a start mark; the x
  // that follows has to come out as typed.
  decoder.takeFunctionKey(-1, out);
  decoder.takeCharacter(U'x', out);
  EXPECT_FALSE(decoder.pasting());
  EXPECT_EQ(out, keys("x", false));
}

}  // namespace
