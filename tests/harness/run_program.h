#pragma once

#include <string>
#include <vector>

// What a program run without a terminal came to.
struct ProgramRun {
  int status = -1;  // the exit status, -1 when it did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program with these arguments in the current directory, standard
// input from /dev/null and no controlling terminal in reach (a new session),
// and waits for it. `environment` entries (NAME=value) are added.
ProgramRun runWithoutTerminal(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment = {});
