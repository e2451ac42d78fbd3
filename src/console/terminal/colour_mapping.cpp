/*
 * Turns PC colours into curses colours, with bold and reverse standing in as the terminal offers
 * fewer colours.
 */
#include "console/terminal/colour_mapping.h"

int ansiColour(int pcColour) {
  static constexpr int Dark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return Dark[pcColour & 7] + (pcColour & 8);
}

TerminalStyle terminalStyle(int foreground, int background, bool blink, int terminalColours) {
  TerminalStyle s;
  s.blink = blink;
  foreground &= 15;
  background &= 15;
  if (terminalColours >= 16) {
    s.foreground = ansiColour(foreground);
    s.background = ansiColour(background);
  } else if (terminalColours >= 8) {
    s.foreground = ansiColour(foreground & 7);
    s.background = ansiColour(background & 7);
    s.bold = foreground >= 8;
  } else {
    s.bold = foreground >= 8;
    // Only the low three bits count, so background 8 is treated as black and is not reversed.
    s.reverse = (background & 7) != 0;
  }
  return s;
}
