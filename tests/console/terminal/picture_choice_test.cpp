/*
 * Checks how the picture mode is settled in two steps: pictureSetting() reads a wish from the
 * environment, and choosePictureMode() weighs it against the terminal's replies and the mode
 * detected earlier. A named setting decides the pixels by itself. Under Auto the replies decide
 * when there are some, and otherwise the detected mode stands.
 */
#include "console/terminal/picture_choice.h"

#include <gtest/gtest.h>

namespace {

using P = PictureMode::Pixels;
using C = PictureMode::Colours;
using S = PictureSetting;
using Kitty = TerminalReplies::Kitty;

TEST(PictureChoiceTest, TheSettingIsReadFromTheEnvironment) {
  struct {
    std::vector<std::string> environment;
    PictureSetting setting;
  } cases[] = {
      {{}, S::Auto},
      {{"QUILLVANE_PICTURES=sixel"}, S::Sixel},
      {{"TERM=xterm", "QUILLVANE_PICTURES=kitty"}, S::Kitty},
      {{"QUILLVANE_PICTURES=symbols"}, S::Symbols},
      {{"QUILLVANE_PICTURES=auto"}, S::Auto},
      {{"QUILLVANE_PICTURES=SIXEL"}, S::Auto},  // unknown values change nothing
      {{"QUILLVANE_PICTURES="}, S::Auto},
      {{"QUILLVANE_PICTURESX=sixel"}, S::Auto},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureSetting(c.environment), c.setting) << ::testing::PrintToString(c.environment);
}

// The count of 1 marks a terminal that did answer. It separates "answered, without sixel", which
// leads to symbols, from silence, which leaves the detected mode in force.
TerminalReplies answered(bool sixel, Kitty kitty) {
  TerminalReplies r;
  r.attributeReplies = 1;
  r.sixel = sixel;
  r.kitty = kitty;
  return r;
}

// Sixel and kitty come out with TrueColour even where Indexed256 was detected, while a fall back
// to symbols keeps the detected colours. With detectedKitty and an answer offering neither format,
// only the pixels change.
TEST(PictureChoiceTest, AutoFollowsTheAnswersAndTheEnvironmentWithoutThem) {
  PictureMode detected{P::Symbols, C::Indexed256};
  PictureMode detectedKitty{P::Kitty, C::TrueColour};
  struct {
    const char* what;
    TerminalReplies replies;
    PictureMode detected;
    PictureMode mode;
  } cases[] = {
      {"xterm as a VT340", answered(true, Kitty::Unknown), detected, {P::Sixel, C::TrueColour}},
      {"kitty", answered(false, Kitty::Accepted), detected, {P::Kitty, C::TrueColour}},
      {"both: kitty first", answered(true, Kitty::Accepted), detected, {P::Kitty, C::TrueColour}},
      {"kitty refused", answered(true, Kitty::Refused), detected, {P::Sixel, C::TrueColour}},
      {"tmux: no 4", answered(false, Kitty::Unknown), detected, {P::Symbols, C::Indexed256}},
      {"the environment is overruled", answered(false, Kitty::Unknown), detectedKitty, {P::Symbols, C::TrueColour}},
      {"no answer", TerminalReplies{}, detectedKitty, detectedKitty},
      {"no answer, no colours", TerminalReplies{}, PictureMode{}, PictureMode{}},
  };
  for (const auto& c : cases) EXPECT_EQ(choosePictureMode(S::Auto, c.replies, c.detected), c.mode) << c.what;
}

// The inputs pull against the settings: sixel is asked of a terminal that accepted kitty, and
// kitty of one that said nothing. Symbols again keep the detected Indexed16.
TEST(PictureChoiceTest, ANamedSettingWinsOverAnswersAndEnvironment) {
  TerminalReplies kitty = answered(false, Kitty::Accepted);
  PictureMode detected{P::Kitty, C::Indexed16};
  EXPECT_EQ(choosePictureMode(S::Sixel, kitty, detected), (PictureMode{P::Sixel, C::TrueColour}));
  EXPECT_EQ(choosePictureMode(S::Kitty, TerminalReplies{}, PictureMode{}), (PictureMode{P::Kitty, C::TrueColour}));
  EXPECT_EQ(choosePictureMode(S::Symbols, kitty, detected), (PictureMode{P::Symbols, C::Indexed16}));
}

}  // namespace
