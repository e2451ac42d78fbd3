#include "harness/loop_program.h"

#include "screen/page_display.h"

NextStep LoopProgram::step(const NextStep& current) {
  switch (current.kind) {
    case StepKind::DrawPage:
      ++pagesDrawn;
      return drawPage(session_);
    case StepKind::DrawRows:
      ++rowDraws;
      return drawRows(session_);
    case StepKind::CommandLoopFirst:
      return commandLoopFirst(session_);
    case StepKind::CommandLoopSecond:
      return commandLoopSecond(session_, *this);
    case StepKind::Operation:
      return current.operation();
    default:
      return NextStep::end(0);
  }
}

NextStep LoopProgram::trap(int code, const NextStep& failed) {
  codes.push_back(code);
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
