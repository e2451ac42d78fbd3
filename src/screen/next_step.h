#pragma once

#include <functional>
#include <string>

#include "console/stop_request.h"

// Control runs as a chain of steps: every operation ends by naming the next
// one, and each program's main loops over that value. Nothing returns to the
// command loop as a caller.
enum class StepKind {
  DrawPage,           // clear and draw the whole page for topLine
  DrawRows,           // fill firstDrawRow to lastDrawRow, then the loop
  CommandLoopFirst,   // place the visible block cursor, then wait
  CommandLoopSecond,  // show the mouse pointer and wait for a command
  ChooseDocument,     // document selection and loading
  NewTextPrompt,      // the file-name prompt for a new document's text
  IndexPrompt,        // the file-name prompt for a link index
  Operation,          // a program's own step, repeatable from its start
  Failed,             // the step before failed with `code`
  EndProgram,         // the end of the run, with `status`
};

struct NextStep {
  StepKind kind = StepKind::EndProgram;
  int code = 0;                          // Failed: the error code
  int status = 0;                        // EndProgram: the exit status
  std::string argument;                  // ChooseDocument: the index named
  std::function<NextStep()> operation;   // Operation: what to run

  static NextStep of(StepKind kind) {
    NextStep s;
    s.kind = kind;
    return s;
  }
  static NextStep drawPage() { return of(StepKind::DrawPage); }
  static NextStep drawRows() { return of(StepKind::DrawRows); }
  static NextStep commandLoopFirst() { return of(StepKind::CommandLoopFirst); }
  static NextStep commandLoopSecond() { return of(StepKind::CommandLoopSecond); }
  static NextStep chooseDocument(std::string argument = {}) {
    NextStep s = of(StepKind::ChooseDocument);
    s.argument = std::move(argument);
    return s;
  }
  static NextStep newTextPrompt() { return of(StepKind::NewTextPrompt); }
  static NextStep indexPrompt() { return of(StepKind::IndexPrompt); }
  static NextStep run(std::function<NextStep()> operation) {
    NextStep s = of(StepKind::Operation);
    s.operation = std::move(operation);
    return s;
  }
  static NextStep failed(int code) {
    NextStep s = of(StepKind::Failed);
    s.code = code;
    return s;
  }
  static NextStep end(int status = 0) {
    NextStep s = of(StepKind::EndProgram);
    s.status = status;
    return s;
  }
};

// Thrown by the few operations that end the program from inside a step (Esc
// at a space-bar wait); the run loop asks the program for its way out
// (StepProgram::endAsked), so that it still leaves through its one end path.
struct ProgramEnd {
  int status = 0;
};

// A program as the run loop sees it.
class StepProgram {
 public:
  virtual ~StepProgram() = default;
  // Runs one step and names the next.
  virtual NextStep step(const NextStep& current) = 0;
  // Where a failure leads: the failed step again (a retry), another step,
  // or the end. Programs without an error trap end with a message.
  virtual NextStep trap(int code, const NextStep& failed) = 0;
  // Where Esc at a space-bar wait leads: the end with that status, unless
  // the program has something to settle first.
  virtual NextStep endAsked(int status) { return NextStep::end(status); }
  // Where a stop request caught at a key read leads: the end, unless the
  // program has something to settle first.
  virtual NextStep stopAsked(const StopRequest& request) {
    (void)request;
    return NextStep::end(0);
  }
};

// Runs steps until the end of the program; gives the exit status.
int runSteps(StepProgram& program, NextStep first);
