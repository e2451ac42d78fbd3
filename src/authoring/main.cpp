// qvgen: the authoring program.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "authoring/authoring_options.h"
#include "authoring/authoring_program.h"
#include "authoring/link_checker.h"
#include "console/terminal/terminal.h"
#include "document/posix_file_system.h"
#include "screen/program_options.h"

int main(int argc, char** argv) {
  AuthoringOptions options;
  std::string out, err;
  // A returned status ends the program here even when it is 0, because the test is for a status
  // being present, not for its value.
  if (auto status = parseAuthoringOptions(argc, argv, options, out, err)) return printAndEnd("qvgen", out, err, *status);
  if (options.check) {
    PosixFileSystem files;
    const int status = checkLinks(files, options.checkIndex, out, err);
    return printAndEnd("qvgen", out, err, status);
  }
  try {
    Terminal terminal;
    terminal.deferStopSignals();
    PosixFileSystem files;
    // The devices point into terminal and files, so both are declared before the program and
    // outlive it.
    Devices devices{terminal.console(), &terminal.mouse(), &terminal.graphics(),
                    &terminal.interpreter(), files};
    AuthoringProgram program(devices);
    const ColourAnswer colours = options.common.colours;
    NextStep first = options.begin ? program.startNew(options.newText, colours)
                                   : program.start(options.common.tail, colours);
    const int status = terminal.finish(runSteps(program, first));
    // Printed only after terminal.finish has returned, and before the end signal is raised, so the
    // notice is out even if that signal ends the process.
    if (!program.endNotice().empty()) std::fprintf(stderr, "qvgen: %s\n", program.endNotice().c_str());
    terminal.raiseEndSignal();
    return status;
  } catch (const std::exception& e) {
    // The Terminal is local to the try block, so its destructor has already run when this message
    // is printed.
    std::fprintf(stderr, "qvgen: %s\n", e.what());
    return 1;
  }
}
