#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/colour_answer.h"

// The command line both programs share: -h/--help, -V/--version,
// --colour/--mono and `--`, parsed with getopt_long; each program adds its
// own long options. Works without a terminal: nothing here touches one.

// An option only one of the programs takes (long form only).
struct ProgramOption {
  const char* name;       // without the leading dashes
  bool takesArgument;
  std::function<void(const std::string&)> take;  // the argument, empty when none
};

// What a program tells the shared parser about itself.
struct ProgramCommandLine {
  std::string name;          // the program's name, as messages start
  std::string titleVersion;  // the version its title screen shows
  std::string help;          // the whole text --help prints
  std::vector<ProgramOption> options;
};

// What the shared options came to.
struct CommonOptions {
  ColourAnswer colours = ColourAnswer::Ask;
  // The operands joined by single blanks: the command tail of the run.
  std::string tail;
};

// The lines both programs' --help texts share, each block ending in a newline.
// The options both take, under their heading.
extern const char* const HelpSharedOptions;
// The page and cursor keys, under their heading.
extern const char* const HelpPageKeys;
// The keys that move along links and searches.
extern const char* const HelpLinkKeys;
// The mouse, followed by the heading of the settings.
extern const char* const HelpMouse;
// The settings for pictures and the terminal.
extern const char* const HelpPictureAndTerminalSettings;

// The version of the project as a whole, from the build.
std::string projectVersion();

// The line --version prints, e.g. "qvview 4.1 (Quillvane 1.0.0)".
std::string versionLine(const ProgramCommandLine& program);

// Appends one line to err naming the problem with a hint to --help; gives 2,
// the exit status of a usage error.
int usageError(const ProgramCommandLine& program, const std::string& problem, std::string& err);

// Parses argv. Gives an exit status when the run ends here: 0 after --help
// or --version (what to print on standard output appended to out), 2 after a
// usage error (one line appended to err, for standard error);
// nothing when the program should go on with `options`.
std::optional<int> parseOptions(const ProgramCommandLine& program, int argc, char** argv,
                                CommonOptions& options, std::string& out, std::string& err);

// Writes what a run that ends before the terminal had to say (out to
// standard output, err to standard error) and gives `status`, or 1 with a
// line on standard error when standard output could not take it (a full
// disk, a closed pipe), so that a lost --help or report is never a success.
int printAndEnd(const char* programName, const std::string& out, const std::string& err, int status);
