/*
 * Guesses from environment entries and a colour count what the terminal can show. The colours are
 * settled first, because pixel graphics are only considered when there are some. The lookups work
 * on the entries passed in, not on the live environment.
 */
#include "console/terminal/picture_mode.h"

#include "console/terminal/picture_library.h"

#include <string_view>

extern char** environ;

namespace {

// An entry that is missing and one with an empty value both give an empty string. The check for
// '=' right after the name keeps TERM from matching TERM_PROGRAM.
std::string lookup(const std::vector<std::string>& environment, std::string_view name) {
  for (const std::string& entry : environment)
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
      return entry.substr(name.size() + 1);
  return {};
}

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// A multiplexer passes text through but not images.
bool insideMultiplexer(const std::vector<std::string>& environment) {
  std::string term = lookup(environment, "TERM");
  return !lookup(environment, "TMUX").empty() || !lookup(environment, "STY").empty() ||
         startsWith(term, "tmux") || startsWith(term, "screen");
}

}  // namespace

std::vector<std::string> processEnvironment() {
  std::vector<std::string> out;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) out.emplace_back(*e);
  return out;
}

PictureMode detectPictureMode(const std::vector<std::string>& environment, int terminalColours) {
  PictureMode mode;
  if (!pictureLibraryLoads()) return mode;
  const KnownGraphics known = lookUpTerminal(environment);

  std::string colorTerm = lookup(environment, "COLORTERM");
  bool direct = colorTerm == "truecolor" || colorTerm == "24bit";
  // The database's word on direct colour counts only with 256 colours or more, while COLORTERM is
  // enough alone, even with a count below 8.
  if (terminalColours >= 256 && known.directColour) direct = true;
  if (terminalColours < 8 && !direct) mode.colours = PictureMode::Colours::None;
  else if (direct) mode.colours = PictureMode::Colours::TrueColour;
  else if (terminalColours >= 256) mode.colours = PictureMode::Colours::Indexed256;
  else if (terminalColours >= 16) mode.colours = PictureMode::Colours::Indexed16;
  else mode.colours = PictureMode::Colours::Indexed8;

  if (mode.colours != PictureMode::Colours::None && !insideMultiplexer(environment)) {
    // Kitty graphics win when the terminal is known for both.
    if (known.kitty) mode.pixels = PictureMode::Pixels::Kitty;
    else if (known.sixel) mode.pixels = PictureMode::Pixels::Sixel;
  }
  return mode;
}
