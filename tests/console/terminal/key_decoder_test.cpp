#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyDecoderTest, TypedCharactersOutsideAsciiBecomeTheirUnicodeKeys) {
  Cp437Glyphs glyphs;
  KeyDecoder decoder(glyphs);
  struct {
    char32_t typed;
    KeyCode key;
  } cases[] = {{U'a', 97},        {U' ', Key::Space},   {U'\r', Key::Enter}, {U'\n', Key::Enter},
               {27, Key::Esc},    {127, Key::Backspace}, {8, Key::Backspace},
               {U'\u00E9', Key::unicode(0xE9)},   {U'\u00FC', Key::unicode(0xFC)},
               {U'\u2591', Key::unicode(0x2591)}, {U'\u4E2D', Key::unicode(0x4E2D)},
               {0, Key::None}};
  for (const auto& c : cases) {
    if (c.typed >= 128) {
      EXPECT_GT(decoder.character(c.typed), 255);
    }
    EXPECT_EQ(decoder.character(c.typed), c.key) << "typed U+" << std::hex << static_cast<std::uint32_t>(c.typed);
  }
}

TEST(KeyDecoderTest, FunctionKeysGoThroughTheirBindings) {
  Cp437Glyphs glyphs;
  KeyDecoder decoder(glyphs);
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
    EXPECT_TRUE(bound) << "ESC" << s.bytes.substr(1);
  }
}

}  // namespace
