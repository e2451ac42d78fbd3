#pragma once

#include <optional>
#include <string>

#include "screen/program_options.h"

// What qvgen's command line asks for.
struct AuthoringOptions {
  CommonOptions common;
  // --new: the text a new document is begun over, without the selection.
  std::string newText;
  // --check: the link index to check, with no terminal.
  std::string checkIndex;
  bool check = false;
  bool begin = false;
};

// qvgen's usage, keys and settings as --help prints them.
extern const std::string AuthoringHelp;

// Parses qvgen's command line: an exit status when the run ends here.
std::optional<int> parseAuthoringOptions(int argc, char** argv, AuthoringOptions& options, std::string& out,
                                         std::string& err);
