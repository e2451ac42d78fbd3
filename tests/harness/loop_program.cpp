/*
 * Counts draw steps before handing each step to runSharedStep, and turns traps, keys and clicks
 * into records and calls to the hooks.
 */
#include "harness/loop_program.h"

#include "screen/shared_steps.h"

NextStep LoopProgram::step(const NextStep& current) {
  if (current.kind == StepKind::DrawPage) ++pagesDrawn;
  if (current.kind == StepKind::DrawRows) ++rowDraws;
  if (auto next = runSharedStep(session_, *this, current)) return *next;
  return NextStep::end(0);
}

NextStep LoopProgram::trap(int code, const NextStep& failed) {
  codes.push_back(code);
  // Runs after the code is recorded and before retry is read, so the hook can look at the one and
  // change the other.
  if (onTrap) onTrap();
  return retry ? failed : NextStep::end(code);
}

std::optional<NextStep> LoopProgram::command(KeyCode key) {
  if (onCommand) return onCommand(key);
  return std::nullopt;
}

NextStep LoopProgram::clickOnText(int buttons) {
  clicks.push_back({buttons, session_.cursorRow, session_.cursorColumn});
  return onClick ? onClick(buttons) : NextStep::commandLoopSecond();
}
