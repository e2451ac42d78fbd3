#include "screen/next_step.h"

int runSteps(StepProgram& program, NextStep current) {
  try {
    while (current.kind != StepKind::EndProgram) {
      NextStep next = program.step(current);
      if (next.kind == StepKind::Failed) next = program.trap(next.code, current);
      current = std::move(next);
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return current.status;
}
