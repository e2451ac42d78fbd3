// qvview: the reading program.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "console/printer_device.h"
#include "console/command_line.h"
#include "console/terminal/terminal.h"
#include "document/posix_file_system.h"
#include "reading/reading_program.h"

int main(int argc, char** argv) {
  const std::string argument = commandTail(argc, argv);
  try {
    Terminal terminal;
    PosixFileSystem files;
    PrinterDevice printer;
    Devices devices{terminal.console(), &terminal.mouse(), &terminal.graphics(),
                    &terminal.interpreter(), files};
    ReadingProgram program(devices, printer);
    int status = runSteps(program, program.start(argument));
    return terminal.finish(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvview: %s\n", e.what());
    return 1;
  }
}
