#pragma once

#include <string>

#include "authoring/authoring_state.h"
#include "screen/colour_answer.h"
#include "screen/command_loop.h"
#include "screen/next_step.h"
#include "screen/session.h"

// qvgen as a chain of steps: start-up, document selection, the page and the
// command loop with the authoring program's commands, and the error trap.
class AuthoringProgram : public StepProgram, public CommandTable {
 public:
  explicit AuthoringProgram(const Devices& devices);

  // Start-up up to the error trap: colours, title and colour test (or the
  // answer given on the command line), legend, mouse. Gives the first step:
  // selection with the command-line argument.
  NextStep start(const std::string& argument, ColourAnswer answer = ColourAnswer::Ask);
  // Start-up as above, then a new document begun over the text named.
  NextStep startNew(const std::string& textName, ColourAnswer answer = ColourAnswer::Ask);

  NextStep step(const NextStep& current) override;
  NextStep trap(int code, const NextStep& failed) override;
  // Esc at a space-bar wait: unsaved changes are offered for saving first.
  NextStep endAsked(int status) override;
  // Ctrl+C acts as Q. The end of the terminal or the system cannot ask:
  // unsaved links go to the index's rescue file, and the program ends.
  NextStep stopAsked(const StopRequest& request) override;

  // What the user must be told on standard error once the terminal is given
  // back (where unsaved links were rescued); empty when nothing.
  const std::string& endNotice() const { return endNotice_; }

  std::optional<NextStep> command(KeyCode key) override;
  NextStep clickOnText(int buttons) override;

  Session& session() { return session_; }
  AuthoringState& state() { return state_; }

 private:
  // Title, colours, legend, mouse.
  void startUp(ColourAnswer answer);
  // Writes modified links to the rescue file and says so in endNotice.
  void rescueUnsaved();
  NextStep saveNow();
  // Q: unsaved changes offered for saving, then the end.
  NextStep quitCommand();
  NextStep quit();

  Session session_;
  AuthoringState state_;
  std::string endNotice_;
};

// The command-line argument as the index name: leading blanks removed,
// letters a to z in capitals.
std::string indexArgument(const std::string& argument);
