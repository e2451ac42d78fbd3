/*
 * Feeds bytes to a ReplyDecoder and checks how it separates a terminal's replies from typed keys.
 * After listen(), take() holds back bytes that may begin a reply; a finished reply is swallowed
 * and noted in replies(), and anything else is handed on unchanged and in order. pause() marks a
 * gap in the input, and its flag says whether an answer is still awaited, which decides the fate
 * of a lone Esc.
 */
#include "console/terminal/reply_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kitty = TerminalReplies::Kitty;

// Feeds the bytes in pieces of `piece` characters, pausing (as the input
// pump does when nothing more has arrived) after each piece; returns what
// was handed on as keys.
std::string feed(ReplyDecoder& decoder, const std::string& bytes, size_t piece = 1000, bool waiting = false) {
  std::vector<char32_t> passed;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The cast keeps bytes above 0x7F from being sign-extended into huge char32_t values.
    decoder.take(static_cast<unsigned char>(bytes[i]), passed);
    if ((i + 1) % piece == 0 || i + 1 == bytes.size()) decoder.pause(waiting, passed);
  }
  std::string out;
  for (char32_t c : passed) out.push_back(static_cast<char>(c));
  return out;
}

ReplyDecoder listening() {
  ReplyDecoder decoder;
  decoder.listen();
  return decoder;
}

TEST(ReplyDecoderTest, DeviceAttributesWithAndWithoutSixel) {
  // Sixel is the attribute 4, compared as a whole number and only after the first one, which is
  // the class: "?4;6" does not count, and in "?64;44;4" it is the last number that does.
  struct {
    const char* reply;
    bool sixel;
  } cases[] = {
      {"\033[?63;1;2;4;6;9;15;16;22;28c", true},  // xterm as a VT340
      {"\033[?62;4c", true},
      {"\033[?1;2c", false},                      // a VT100
      {"\033[?65;1;9c", false},                   // tmux
      {"\033[?4;6c", false},                      // 4 as the class, not an attribute
      {"\033[?64;44;4c", true},
  };
  for (const auto& c : cases) {
    ReplyDecoder decoder = listening();
    // Adding 1 skips the escape character, so a failure message does not send a live sequence to
    // the terminal.
    EXPECT_EQ(feed(decoder, c.reply), "") << c.reply + 1;
    EXPECT_EQ(decoder.replies().attributeReplies, 1) << c.reply + 1;
    EXPECT_EQ(decoder.replies().sixel, c.sixel) << c.reply + 1;
  }
}

TEST(ReplyDecoderTest, KittyOkAndErrorReplies) {
  // The id must be exactly 31. Replies for 7 and 310 are swallowed like the others but leave the
  // answer Unknown. Either ESC with a backslash or BEL ends a reply.
  struct {
    const char* reply;
    Kitty kitty;
  } cases[] = {
      {"\033_Gi=31;OK\033\\", Kitty::Accepted},
      {"\033_Gi=31;ENOTSUPPORTED:no such format\033\\", Kitty::Refused},
      {"\033_Gi=31,p=2;OK\a", Kitty::Accepted},
      {"\033_Gi=7;OK\033\\", Kitty::Unknown},  // another program's image
      {"\033_Gi=310;OK\033\\", Kitty::Unknown},
  };
  for (const auto& c : cases) {
    ReplyDecoder decoder = listening();
    EXPECT_EQ(feed(decoder, c.reply), "") << c.reply + 1;
    EXPECT_EQ(decoder.replies().kitty, c.kitty) << c.reply + 1;
  }
}

TEST(ReplyDecoderTest, PixelAndCellSizesAndTheSixelLimit) {
  ReplyDecoder decoder = listening();
  // The two "t" replies give the height first, so "4;552;960" is 960 by 552, while the "S" reply
  // gives the width first.
  EXPECT_EQ(feed(decoder, "\033[4;552;960t\033[6;23;12t\033[?2;0;1000;800S"), "");
  EXPECT_EQ(decoder.replies().window, (PixelSize{960, 552}));
  EXPECT_EQ(decoder.replies().cell, (PixelSize{12, 23}));
  EXPECT_EQ(decoder.replies().sixelLimit, (PixelSize{1000, 800}));
}

// The second number is the status, and 3 is a failure. The other reply succeeds but is about item
// 1, the colour registers, and must not be taken for a size.
TEST(ReplyDecoderTest, AFailedGraphicsQueryGivesNoLimit) {
  ReplyDecoder decoder = listening();
  EXPECT_EQ(feed(decoder, "\033[?2;3;0S\033[?1;0;256S"), "");
  EXPECT_FALSE(decoder.replies().sixelLimit.known());
}

// Waiting is on because pieces of one character pause right after an escape, which would otherwise
// be handed on as the Esc key and break up the reply.
TEST(ReplyDecoderTest, RepliesSplitAcrossReadsAreWholeAgain) {
  const std::string all = "\033_Gi=31;OK\033\\\033[4;350;640t\033[6;14;8t\033[?2;0;640;350S\033[?62;4c";
  for (size_t piece : {1u, 2u, 3u, 7u}) {
    ReplyDecoder decoder = listening();
    EXPECT_EQ(feed(decoder, all, piece, true), "") << "pieces of " << piece;
    EXPECT_EQ(decoder.replies().kitty, Kitty::Accepted);
    EXPECT_EQ(decoder.replies().cell, (PixelSize{8, 14}));
    EXPECT_EQ(decoder.replies().sixelLimit, (PixelSize{640, 350}));
    EXPECT_EQ(decoder.replies().attributeReplies, 1);
    EXPECT_TRUE(decoder.replies().sixel);
  }
}

TEST(ReplyDecoderTest, KeysAroundARepliesKeepTheirOrder) {
  ReplyDecoder decoder = listening();
  EXPECT_EQ(feed(decoder, "jx\033[?62;4cq"), "jxq");
  EXPECT_EQ(decoder.replies().attributeReplies, 1);
}

// Nothing is awaited in these cases, so a pause lets a bare escape go at once. When a new escape
// interrupts a sequence, the broken part goes out as keys and the new one is read as a possible
// reply.
TEST(ReplyDecoderTest, EscapeAndSequencesThatAreNoRepliesAreKeys) {
  struct {
    std::string typed;
    std::string keys;
  } cases[] = {
      {"\033", "\033"},                    // Esc alone
      {"\033q", "\033q"},                  // Esc, then a letter
      {"\033\033", "\033\033"},
      {"\033[Z", "\033[Z"},                // an undecoded function key
      {"\033[1;5A", "\033[1;5A"},
      {"\033[c", "\033[c"},                // no private marker: not the attributes
      {"\033[\033[?1;2c", "\033["},        // a reply right behind a broken one
  };
  for (const auto& c : cases) {
    ReplyDecoder decoder = listening();
    EXPECT_EQ(feed(decoder, c.typed), c.keys);
  }
}

// Unlike a lone Esc, this beginning stays held across a pause even with nothing awaited. The "x"
// rules a reply out, and then the seven held bytes come out ahead of it.
TEST(ReplyDecoderTest, AnUnfinishedReplyWaitsUntilItCannotBeOne) {
  ReplyDecoder decoder = listening();
  EXPECT_EQ(feed(decoder, "\033[?62;4"), "");
  EXPECT_EQ(feed(decoder, "x"), "\033[?62;4x");
  EXPECT_EQ(decoder.replies().attributeReplies, 0);
}

TEST(ReplyDecoderTest, AnEscapeIsHeldWhileAReplyIsAwaited) {
  ReplyDecoder decoder = listening();
  EXPECT_EQ(feed(decoder, "\033", 1000, true), "");
  EXPECT_EQ(feed(decoder, "[?62;4c", 1000, true), "");
  EXPECT_EQ(decoder.replies().attributeReplies, 1);
  std::vector<char32_t> passed;
  decoder.take(0x1B, passed);
  decoder.pause(true, passed);
  EXPECT_TRUE(passed.empty());
  decoder.pause(false, passed);
  EXPECT_EQ(passed, std::vector<char32_t>{0x1B}) << "once the wait is over it is the Esc key";
}

TEST(ReplyDecoderTest, NoReplyAtAllLeavesEverythingUnknown) {
  ReplyDecoder decoder = listening();
  EXPECT_EQ(feed(decoder, "hello"), "hello");
  const TerminalReplies& r = decoder.replies();
  EXPECT_EQ(r.attributeReplies, 0);
  EXPECT_FALSE(r.sixel);
  EXPECT_EQ(r.kitty, Kitty::Unknown);
  EXPECT_FALSE(r.window.known());
  EXPECT_FALSE(r.cell.known());
  EXPECT_FALSE(r.sixelLimit.known());
}

// Without listen(), even a complete reply goes through as keys and is not counted.
TEST(ReplyDecoderTest, BeforeListeningEverythingIsKeys) {
  ReplyDecoder decoder;
  EXPECT_EQ(feed(decoder, "\033[?62;4c"), "\033[?62;4c");
  EXPECT_EQ(decoder.replies().attributeReplies, 0);
}

TEST(ReplyDecoderTest, AnEndlessSequenceIsHandedOnAtItsLimit) {
  ReplyDecoder decoder = listening();
  // 603 bytes with no end to the string. The held bytes must come out from the front once the
  // limit is reached, so that input cannot be swallowed without bound.
  std::string endless = "\033_G" + std::string(600, 'a');
  std::string keys = feed(decoder, endless);
  EXPECT_EQ(keys.substr(0, 3), "\033_G");
  EXPECT_GT(keys.size(), 500u);
}

}  // namespace
