/*
 * Runs a table of environments and colour counts through detectPictureMode() and checks the pixel
 * format and the colours it picks. The environment decides the format and can also raise the
 * colours: a count of 256 gives TrueColour in some rows and Indexed256 in others, while 16, 8 and
 * 0 give Indexed16, Indexed8 and None.
 */
#include "console/terminal/picture_mode.h"

#include <gtest/gtest.h>

namespace {

using P = PictureMode::Pixels;
using C = PictureMode::Colours;

TEST(PictureModeTest, TheEnvironmentDecidesHowPicturesAreShown) {
  struct {
    std::vector<std::string> environment;
    int colours;
    PictureMode mode;
  } cases[] = {
      {{"TERM=xterm-kitty"}, 256, {P::Kitty, C::TrueColour}},
      {{"TERM=foot"}, 256, {P::Sixel, C::Indexed256}},
      {{"TERM=mlterm"}, 256, {P::Sixel, C::Indexed256}},
      {{"TERM=xterm-256color", "TERM_PROGRAM=WezTerm"}, 256, {P::Sixel, C::TrueColour}},
      {{"TERM=xterm-256color"}, 256, {P::Symbols, C::TrueColour}},
      // Inside a multiplexer only symbols get through.
      {{"TERM=xterm-kitty", "TMUX=/tmp/tmux-0/default,1,0"}, 256, {P::Symbols, C::TrueColour}},
      {{"TERM=tmux-256color", "TMUX=/tmp/tmux-0/default,1,0"}, 256, {P::Symbols, C::Indexed256}},
      {{"TERM=screen-256color", "COLORTERM=truecolor"}, 256, {P::Symbols, C::TrueColour}},
      {{"TERM=xterm-16color"}, 16, {P::Symbols, C::Indexed16}},
      {{"TERM=xterm"}, 8, {P::Symbols, C::Indexed8}},
      {{"TERM=xterm-mono"}, 0, {P::Symbols, C::None}},
  };
  for (const auto& c : cases) {
    PictureMode mode = detectPictureMode(c.environment, c.colours);
    // The label takes the first entry, so a case needs at least one variable, with TERM in front.
    EXPECT_EQ(mode.pixels, c.mode.pixels) << c.environment[0];
    EXPECT_EQ(mode.colours, c.mode.colours) << c.environment[0];
  }
}

}  // namespace
