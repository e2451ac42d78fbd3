/*
 * Loads the description of TERM, looks for a cup string in it and frees it again.
 */
#include "console/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

TerminalType terminalType() {
  int status = 0;
  // Given a status to fill, setupterm returns an error instead of ending the program.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return TerminalType::Unknown;
  TERMINAL* description = cur_term;
  const char* move = tigetstr("cup");
  const bool places = move != nullptr && move != reinterpret_cast<char*>(-1) && *move != '\0';
  // Detached before it is freed, so that cur_term is not left pointing at it.
  set_curterm(nullptr);
  del_curterm(description);
  return places ? TerminalType::Usable : TerminalType::CannotPlaceCursor;
}
