// qvgen: the authoring program.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "authoring/authoring_program.h"
#include "console/command_line.h"
#include "console/terminal/terminal.h"
#include "document/posix_file_system.h"

int main(int argc, char** argv) {
  const std::string argument = commandTail(argc, argv);
  try {
    Terminal terminal;
    PosixFileSystem files;
    Devices devices{terminal.console(), &terminal.mouse(), &terminal.graphics(),
                    &terminal.interpreter(), files};
    AuthoringProgram program(devices);
    int status = runSteps(program, program.start(argument));
    return terminal.finish(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvgen: %s\n", e.what());
    return 1;
  }
}
