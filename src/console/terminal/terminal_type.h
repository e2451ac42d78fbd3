#pragma once

// What the terminal description of TERM offers, asked before curses starts.
enum class TerminalType {
  Unknown,              // the terminal database has no such description
  CannotPlaceCursor,    // no cursor addressing (a dumb terminal)
  Usable,
};

// The kind of terminal that TERM names for standard output.
TerminalType terminalType();
