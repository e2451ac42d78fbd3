/*
 * Carries out one step by its kind and hands back the step to run next; an empty result tells the
 * caller that the step was not handled here.
 */
#include "screen/shared_steps.h"

#include "screen/page_display.h"

std::optional<NextStep> runSharedStep(Session& s, CommandTable& commands, const NextStep& current) {
  switch (current.kind) {
    case StepKind::DrawPage:
      return drawPage(s);
    case StepKind::DrawRows:
      return drawRows(s);
    case StepKind::CommandLoopFirst:
      return commandLoopFirst(s);
    case StepKind::CommandLoopSecond:
      return commandLoopSecond(s, commands);
    case StepKind::Operation:
      return current.operation();
    default:
      return std::nullopt;
  }
}
