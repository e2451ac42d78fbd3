#pragma once

#include <string>

#include "console/command_interpreter.h"
#include "console/terminal/terminal_session.h"

// Runs a command line through the command interpreter with the terminal
// handed over: the program named by COMSPEC when it is set, else /bin/sh,
// called as "<interpreter> -c <command line>". The screen is taken back and
// repainted afterwards; the exit status is not looked at.
class TerminalInterpreter : public CommandInterpreter {
 public:
  explicit TerminalInterpreter(TerminalSession& session) : session_(session) {}

  int run(const std::string& commandLine) override;

  // The interpreter to start, from the value of COMSPEC (null when unset).
  static std::string interpreterFor(const char* comspec);

 private:
  TerminalSession& session_;
};
