#pragma once

#include <string>

// Runs one command line through the command interpreter with the terminal
// handed to it, and waits for it to end.
class CommandInterpreter {
 public:
  virtual ~CommandInterpreter() = default;
  // 0 when the command ran (whatever its exit status); 5 when the
  // interpreter could not be started; 7 when memory was short.
  virtual int run(const std::string& commandLine) = 0;
};
