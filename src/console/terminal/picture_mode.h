#pragma once

#include <string>
#include <vector>

// How a picture can be shown on the terminal at hand: as pixels (sixel or
// kitty graphics) or as coloured block symbols, and with how many colours.
struct PictureMode {
  enum class Pixels { Symbols, Sixel, Kitty };
  enum class Colours { None, Indexed8, Indexed16, Indexed256, TrueColour };
  Pixels pixels = Pixels::Symbols;
  Colours colours = Colours::None;
  bool operator==(const PictureMode&) const = default;
};

// Decides from environment entries ("NAME=value": TERM, TERM_PROGRAM,
// COLORTERM, TMUX and the like, looked up in chafa's terminal database) and
// the colour count of the terminal description. Inside tmux or screen only
// symbols get through. Loads the picture library; without it no colours
// (nothing can be shown).
PictureMode detectPictureMode(const std::vector<std::string>& environment, int terminalColours);

// The process's own environment as entries.
std::vector<std::string> processEnvironment();
