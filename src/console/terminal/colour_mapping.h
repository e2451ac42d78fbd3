#pragma once

// How a cell's PC colours are shown on a terminal that has a given number of
// colours: curses colour numbers (ANSI order) and the attributes that stand
// in for what the terminal lacks.
struct TerminalStyle {
  int foreground = -1;  // curses colour number; -1 on a terminal without colours
  int background = -1;
  bool bold = false;     // bright foreground on an 8-colour or monochrome terminal
  bool blink = false;
  bool reverse = false;  // a coloured background on a monochrome terminal
  bool operator==(const TerminalStyle&) const = default;
};

// The ANSI colour number of a PC colour 0-15: PC blue, cyan, red and brown
// (1, 3, 4, 6) are ANSI 4, 6, 1 and 3; the bright colours add 8.
int ansiColour(int pcColour);

// foreground and background 0-15; terminalColours as the terminal
// description gives it (0 for none).
TerminalStyle terminalStyle(int foreground, int background, bool blink, int terminalColours);
