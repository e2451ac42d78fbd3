#pragma once

#include <memory>

#include "console/command_interpreter.h"
#include "console/console.h"
#include "console/graphics_display.h"
#include "console/mouse.h"

// The programs' way to the real terminal: one object that owns the screen and
// the input pump, and hands out the console, the mouse, the picture screen
// and the command interpreter. Only one may exist at a time.
//
//   Terminal terminal;
//   ... run the program on terminal.console(), terminal.mouse() ...
//   return terminal.finish(exitStatus);
class Terminal {
 public:
  // Takes over the terminal on standard input and output (UTF-8 glyphs when
  // the locale says so). Throws std::runtime_error when they are not a
  // terminal, or the terminal type is unknown or cannot place the cursor.
  Terminal();
  // Gives the terminal back if finish() has not.
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  Console& console();
  MouseDevice& mouse();
  GraphicsDisplay& graphics();
  CommandInterpreter& interpreter();

  // From now on Ctrl+C, a hang-up and SIGTERM do not end the program at
  // once: the console's next key read throws StopRequest, so that the
  // program can settle first.
  void deferStopSignals();
  // After finish(): ends the process by the hang-up or SIGTERM the program
  // stopped for, if it did; returns otherwise.
  void raiseEndSignal();

  // Gives the terminal back as it was. With a non-zero status the screen's
  // rows that hold text are written again on the normal screen, in order
  // and without the blank ones, so that a message shown at an abnormal end
  // stays readable. Returns exitStatus.
  int finish(int exitStatus);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};
