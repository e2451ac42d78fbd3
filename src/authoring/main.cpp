// qvgen: the authoring program.
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "authoring/authoring_options.h"
#include "authoring/authoring_program.h"
#include "authoring/link_checker.h"
#include "console/terminal/terminal.h"
#include "document/posix_file_system.h"

int main(int argc, char** argv) {
  AuthoringOptions options;
  if (auto status = parseAuthoringOptions(argc, argv, options, std::cout, std::cerr)) return *status;
  if (options.check) {
    PosixFileSystem files;
    return checkLinks(files, options.checkIndex, std::cout, std::cerr);
  }
  try {
    Terminal terminal;
    terminal.deferStopSignals();
    PosixFileSystem files;
    Devices devices{terminal.console(), &terminal.mouse(), &terminal.graphics(),
                    &terminal.interpreter(), files};
    AuthoringProgram program(devices);
    const ColourAnswer colours = options.common.colours;
    NextStep first = options.begin ? program.startNew(options.newText, colours)
                                   : program.start(options.common.tail, colours);
    const int status = terminal.finish(runSteps(program, first));
    if (!program.endNotice().empty()) std::fprintf(stderr, "qvgen: %s\n", program.endNotice().c_str());
    terminal.raiseEndSignal();
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvgen: %s\n", e.what());
    return 1;
  }
}
