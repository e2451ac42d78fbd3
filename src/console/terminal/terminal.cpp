#include "console/terminal/terminal.h"

#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "console/char_cells.h"
#include "console/terminal/terminal_console.h"
#include "console/terminal/terminal_graphics.h"
#include "console/terminal/terminal_interpreter.h"
#include "console/terminal/terminal_mouse.h"
#include "console/terminal/terminal_session.h"
#include "console/terminal/terminal_signals.h"

namespace {

bool terminalTaken = false;

// The text of the rows from the first to the last that holds anything, as
// the terminal shows characters outside curses.
std::string screenText(const TerminalSession& session) {
  auto rowText = [&](int r) {
    std::string text;
    for (const TextGrid::Cell& c : session.grid.row(r)) {
      if (c.rightHalf && session.screen.utf8()) continue;
      if (!c.glyph.empty()) {
        if (!session.screen.utf8()) text.push_back(unicode::plainStandIn(c.glyph.codePoints[0]));
        else
          for (int k = 0; k < c.glyph.count; ++k) appendUtf8(text, c.glyph.codePoints[k]);
        continue;
      }
      if (c.rightHalf) {
        text.push_back('?');
        continue;
      }
      if (session.screen.utf8()) appendUtf8(text, session.glyphs.unicode(c.character));
      else text.push_back(session.glyphs.fallback(c.character).plain);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  int first = 0;
  int last = 0;
  for (int r = 1; r <= Console::Rows; ++r) {
    if (rowText(r).empty()) continue;
    if (first == 0) first = r;
    last = r;
  }
  std::string out;
  for (int r = first; first > 0 && r <= last; ++r) out += rowText(r) + "\n";
  return out;
}

}  // namespace

struct Terminal::Parts {
  Parts() : console(session), mouse(session), graphics(session), interpreter(session) {}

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
  terminalTaken = true;
}

Terminal::~Terminal() {
  if (parts_ && !parts_->finished) finish(0);
}

Console& Terminal::console() { return parts_->console; }
MouseDevice& Terminal::mouse() { return parts_->mouse; }
GraphicsDisplay& Terminal::graphics() { return parts_->graphics; }
CommandInterpreter& Terminal::interpreter() { return parts_->interpreter; }

int Terminal::finish(int exitStatus) {
  if (parts_->finished) return exitStatus;
  parts_->finished = true;
  TerminalSession& session = parts_->session;
  parts_->graphics.leave();
  std::string lastRows = screenText(session);
  session.screen.end();
  terminal_signals::uninstall();
  terminalTaken = false;
  if (exitStatus != 0 && session.screen.alternateScreen() && !lastRows.empty()) {
    std::fputs(lastRows.c_str(), stdout);
    std::fflush(stdout);
  }
  return exitStatus;
}
