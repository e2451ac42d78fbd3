#pragma once

#include <optional>
#include <string>

#include "screen/program_options.h"

// What qvview's command line asks for.
struct ReadingOptions {
  CommonOptions common;
  // Program links run with /bin/sh for this run when COMSPEC is not set.
  bool runPrograms = false;
};

// qvview's usage, keys and settings as --help prints them.
extern const std::string ReadingHelp;

// Parses qvview's command line: an exit status when the run ends here.
std::optional<int> parseReadingOptions(int argc, char** argv, ReadingOptions& options, std::string& out,
                                       std::string& err);
