/*
 * Takes the terminal over, shares one session among the console, mouse, graphics and interpreter
 * objects, and gives it back. The constructor makes its checks first, then builds the session and
 * installs the signal handling, which needs the screen's reset sequence. finish() takes the
 * picture off, ends the screen and only then uninstalls the signal handling. The destructor falls
 * back on finish(0) when nobody called it.
 */
#include "console/terminal/terminal.h"

#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "console/terminal/screen_text.h"
#include "console/terminal/terminal_console.h"
#include "console/terminal/terminal_graphics.h"
#include "console/terminal/terminal_interpreter.h"
#include "console/terminal/terminal_mouse.h"
#include "console/terminal/terminal_session.h"
#include "console/terminal/terminal_signals.h"

namespace {

bool terminalTaken = false;

}  // namespace

struct Terminal::Parts {
  Parts() : console(session), mouse(session), graphics(session), interpreter(session) {}

  // Declared first because the four members below are built on it: it is constructed before them
  // and destroyed after them.
  TerminalSession session;
  TerminalConsole console;
  TerminalMouse mouse;
  TerminalGraphics graphics;
  TerminalInterpreter interpreter;
  bool finished = false;
};

Terminal::Terminal() {
  if (terminalTaken) throw std::runtime_error("the terminal is already taken");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("standard input and output must be a terminal");
  if (!terminal_signals::saveModes()) throw std::runtime_error("cannot read the terminal's modes");
  // Only the character type: numbers and messages keep the C locale.
  std::setlocale(LC_CTYPE, "");
  parts_ = std::make_unique<Parts>();
  terminal_signals::install(parts_->session.screen.resetSequence());
  // Set last, so that a throw above leaves the terminal free for another try: the destructor does
  // not run for an object whose constructor threw.
  terminalTaken = true;
}

Terminal::~Terminal() {
  if (parts_ && !parts_->finished) finish(0);
}

Console& Terminal::console() { return parts_->console; }
MouseDevice& Terminal::mouse() { return parts_->mouse; }
GraphicsDisplay& Terminal::graphics() { return parts_->graphics; }
CommandInterpreter& Terminal::interpreter() { return parts_->interpreter; }

void Terminal::deferStopSignals() { terminal_signals::deferStops(); }

void Terminal::raiseEndSignal() { terminal_signals::raiseTakenEndSignal(); }

int Terminal::finish(int exitStatus) {
  // A repeated call changes nothing and just hands the status back.
  if (parts_->finished) return exitStatus;
  parts_->finished = true;
  TerminalSession& session = parts_->session;
  parts_->graphics.leave();
  // Only the program's own abnormal end leaves the screen's text behind (its
  // message); read it before curses ends. One by a signal leaves nothing.
  const bool leaveRows =
      exitStatus != 0 && !terminal_signals::endSignalTaken() && session.screen.alternateScreen();
  std::string lastRows = leaveRows ? rowsWithText(session.grid, session.glyphs, session.screen.utf8()) : "";
  // The saved rows are printed only after this, since text written on the alternate screen would
  // vanish with it.
  session.screen.end();
  terminal_signals::uninstall();
  terminalTaken = false;
  if (leaveRows && !lastRows.empty()) {
    std::fputs(lastRows.c_str(), stdout);
    std::fflush(stdout);
  }
  return exitStatus;
}
