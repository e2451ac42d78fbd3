#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "screen/command_loop.h"
#include "screen/next_step.h"
#include "screen/session.h"

// The shared command loop over a session with a program part that tests
// wire up: the page and loop steps are dispatched as a program does it, and
// the command keys, the clicks on the text and the trap go to hooks.
class LoopProgram : public StepProgram, public CommandTable {
 public:
  // A click released on the text, with the cursor as it stood afterwards.
  struct Click {
    int buttons, row, column;
  };

  explicit LoopProgram(Session& session) : session_(session) {}

  // Draws pages and rows, enters the loop and runs operations; any other
  // step ends the run with status 0.
  NextStep step(const NextStep& current) override;
  // Records the code and runs onTrap; then the failed step again when
  // `retry` is set, else the end of the run with the code as its status.
  NextStep trap(int code, const NextStep& failed) override;
  // onCommand's step for the key, or nothing without it.
  std::optional<NextStep> command(KeyCode key) override;
  // Records the click; then onClick's step, or the loop's second entry.
  NextStep clickOnText(int buttons) override;

  std::function<std::optional<NextStep>(KeyCode)> onCommand;  // the command keys
  std::function<NextStep(int buttons)> onClick;               // a click on the text
  std::function<void()> onTrap;                               // runs inside the trap
  bool retry = false;                                         // the trap retries

  std::vector<Click> clicks;  // every click on the text, in order
  std::vector<int> codes;     // every code the trap was given, in order
  int pagesDrawn = 0;         // DrawPage steps run
  int rowDraws = 0;           // DrawRows steps run

 private:
  Session& session_;
};
