#pragma once

#include <optional>
#include <string>

#include "console/printer.h"
#include "screen/colour_answer.h"
#include "screen/command_loop.h"
#include "screen/next_step.h"
#include "screen/session.h"

// The reader's command legend on the status row (columns 2 to 79).
inline const std::string ReadingLegend =
    "PgUp Home  <H>elp <L>oad <Q>uit <J>ump <B>acktrack <S>earch  <P>rint  End PgDn";

// qvview as a chain of steps: start-up, document selection, the page and the
// command loop with the reading program's commands. It never writes a file.
class ReadingProgram : public StepProgram, public CommandTable {
 public:
  // The printer is the one P prints on.
  ReadingProgram(const Devices& devices, Printer& printer);

  // Start-up: colours, title and colour test (or the answer given on the
  // command line), legend, mouse. Gives the first step: selection with the
  // command-line argument.
  NextStep start(const std::string& argument, ColourAnswer answer = ColourAnswer::Ask);

  NextStep step(const NextStep& current) override;
  // There is no error trap: a failure redraws the page, and when the page
  // itself cannot be drawn the program ends with a message.
  NextStep trap(int code, const NextStep& failed) override;

  std::optional<NextStep> command(KeyCode key) override;
  NextStep clickOnText(int buttons) override;

  Session& session() { return session_; }

 private:
  NextStep quit();
  NextStep endWithMessage(const std::string& message);

  Session session_;
  Printer& printer_;
};

// The command-line argument as the index name: leading blanks and tabs
// removed, letters left as typed.
std::string readingArgument(const std::string& argument);
