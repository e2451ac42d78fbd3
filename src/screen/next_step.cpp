/*
 * Drives a program by feeding the step it names back to it, with failures and the two exceptions
 * turned into steps as well.
 */
#include "screen/next_step.h"

int runSteps(StepProgram& program, NextStep current) {
  while (current.kind != StepKind::EndProgram) {
    try {
      NextStep next = program.step(current);
      // current still holds the step that failed, so the trap can name it again for a retry.
      if (next.kind == StepKind::Failed) next = program.trap(next.code, current);
      current = std::move(next);
    } catch (const ProgramEnd& end) {
      current = program.endAsked(end.status);
    } catch (const StopRequest& request) {
      current = program.stopAsked(request);
    }
  }
  return current.status;
}
