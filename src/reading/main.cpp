// qvview: the reading program.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "console/printer_device.h"
#include "console/terminal/terminal.h"
#include "document/posix_file_system.h"
#include "reading/reading_options.h"
#include "reading/reading_program.h"
#include "screen/program_options.h"

// Parses the options, builds the devices and runs the steps until one ends the program. A status
// from the parser returns before any Terminal is constructed.
int main(int argc, char** argv) {
  ReadingOptions options;
  std::string out, err;
  if (auto status = parseReadingOptions(argc, argv, options, out, err)) return printAndEnd("qvview", out, err, *status);
  try {
    Terminal terminal;
    PosixFileSystem files;
    PrinterDevice printer;
    // Devices points into the objects declared above it; keeping this order destroys them only
    // after the program that uses them.
    Devices devices{terminal.console(), &terminal.mouse(), &terminal.graphics(),
                    &terminal.interpreter(), files};
    ReadingProgram program(devices, printer);
    program.session().runPrograms = options.runPrograms;
    int status = runSteps(program, program.start(options.common.tail, options.common.colours));
    return terminal.finish(status);
  } catch (const std::exception& e) {
    // Unwinding has already destroyed the Terminal, so its destructor has run before this message
    // is written.
    std::fprintf(stderr, "qvview: %s\n", e.what());
    return 1;
  }
}
