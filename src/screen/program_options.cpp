/*
 * Turns an argument list into CommonOptions or an exit status, and holds blocks of help text.
 * parseOptions scans with a getopt_long table made of the shared options and the program's own;
 * own options go to their take functions as they are met, while the shared colour flags are judged
 * only after the scan. Messages are just appended to out and err, and printAndEnd does the
 * writing. The scan lives in getopt's globals (optind, optopt, optarg), so two parses must not
 * overlap.
 */
#include "screen/program_options.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/command_line.h"

#ifndef QV_PROJECT_VERSION
// Used when the build defines no version; the macro must be a quoted string, since projectVersion
// returns it as text.
#define QV_PROJECT_VERSION "0"
#endif

namespace {

// getopt_long values of the shared long-only options; the programs' own
// options follow from OwnOptionBase on, in the order they are given.
enum : int { OptionColour = 1000, OptionMono, OwnOptionBase };

std::vector<option> optionTable(const ProgramCommandLine& program) {
  // The long forms of help and version give the same values as -h and -V, so one case serves both.
  // A null flag pointer makes getopt_long return the value instead of storing it.
  std::vector<option> table = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"colour", no_argument, nullptr, OptionColour},
      {"mono", no_argument, nullptr, OptionMono},
  };
  for (std::size_t i = 0; i < program.options.size(); ++i) {
    // A reference, because the table keeps the name pointer: the program description must outlive
    // the table.
    const ProgramOption& own = program.options[i];
    // The value carries the index: the first own option gets 1002, the second 1003, and
    // parseOptions subtracts OwnOptionBase to find it again.
    table.push_back({own.name, own.takesArgument ? required_argument : no_argument, nullptr,
                     OwnOptionBase + static_cast<int>(i)});
  }
  // getopt_long finds the end of the table by this all-zero entry.
  table.push_back({nullptr, 0, nullptr, 0});
  return table;
}

bool isShortWord(const char* word, int letter) { return word[0] == '-' && word[1] == letter; }

// What was wrong with what getopt_long refused: an unknown option, a long
// option given a value it does not take, or one without the argument it
// needs. A refused short option is the first letter of its word (-h and -V
// end the scan), which stays at optind when more letters follow it.
std::string refusal(int argc, char** argv, int c) {
  // optopt is 0 after an unknown long option and at least 1000 for a long-only one, so the range
  // keeps just letters. --help=x leaves 'h' there too, hence the look at the word itself.
  const bool shortOption = optopt > 0 && optopt < 256 &&
                           ((optind < argc && isShortWord(argv[optind], optopt)) ||
                            isShortWord(argv[optind - 1], optopt));
  if (shortOption) return "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'";
  const std::string word = argv[optind - 1];
  const std::string name = word.substr(0, word.find('='));
  if (c == ':') return "option '" + name + "' needs an argument";
  // With --mono=1 optopt holds the option's value and the name is shorter than the word; with an
  // unknown --foo=1 optopt is 0, so the last line answers.
  if (optopt != 0 && name.size() < word.size()) return "option '" + name + "' takes no argument";
  return "unknown option '" + name + "'";
}

}  // namespace

const char* const HelpSharedOptions = R"(
Options:
  -h, --help          show this help and exit
  -V, --version       show the version and exit
      --colour        the screen shows colours: no colour questions
      --mono          the screen is monochrome: no colour questions
)";

const char* const HelpPageKeys = R"(
Keys:
  PgUp PgDn           a page up or down
  Home End            the first or the last page
  Ctrl+PgUp Ctrl+PgDn one line up or down (also the mouse wheel)
  arrows              move the cursor
)";

// Starts without a blank line or heading, so that it continues the list of HelpPageKeys.
const char* const HelpLinkKeys = R"(  Tab Shift+Tab       the cursor to the next or the previous link word
  J                   follow the link word under the cursor
  B                   back along the links followed
  F                   forward again along the links B went back on
  S                   search for a word or phrase
  N                   the next match of the last search
)";

// Ends with the Environment heading, so a block of settings has to follow it.
const char* const HelpMouse = R"(Mouse: the left button follows a link word or moves the cursor, the right
button goes back; on the bottom row they act on PgUp, Home, End and PgDn.

Environment:
)";

const char* const HelpPictureAndTerminalSettings = R"(  QUILLVANE_CHAFA_LIBRARY  the picture library file, instead of libchafa.so.0
  QUILLVANE_PICTURES  sixel, kitty or symbols: how pictures are shown; auto,
                      the default, asks the terminal
  QUILLVANE_PNG_LIBRARY    the PNG library file, instead of libpng16.so.16
  QUILLVANE_JPEG_LIBRARY   the JPEG library file, instead of libjpeg.so.62
  TERM                the terminal type; at least 80 by 25 cells are needed
  LANG                the character set of the terminal (UTF-8 is best)
)";

std::string projectVersion() { return QV_PROJECT_VERSION; }

std::string versionLine(const ProgramCommandLine& program) {
  return program.name + " " + program.titleVersion + " (Quillvane " + projectVersion() + ")";
}

int usageError(const ProgramCommandLine& program, const std::string& problem, std::string& err) {
  // For example: qvview: unknown option '--foo'; try 'qvview --help'.
  err += program.name + ": " + problem + "; try '" + program.name + " --help'\n";
  return 2;
}

std::optional<int> parseOptions(const ProgramCommandLine& program, int argc, char** argv,
                                CommonOptions& options, std::string& out, std::string& err) {
  const std::vector<option> table = optionTable(program);
  bool colour = false;
  bool mono = false;
  opterr = 0;
  optind = 0;  // a full new scan, also when a test parses twice
  for (;;) {
    // The leading colon makes a missing argument come back as ':' rather than '?', which refusal
    // needs to tell the two apart.
    const int c = getopt_long(argc, argv, ":hV", table.data(), nullptr);
    if (c == -1) break;
    switch (c) {
      case 'h':
        // Ends the scan at once: later words are not looked at, and options stays as it was.
        out += program.help;
        return 0;
      case 'V':
        out += versionLine(program) + '\n';
        return 0;
      case OptionColour:
        colour = true;
        break;
      case OptionMono:
        mono = true;
        break;
      case ':':
      case '?':
        return usageError(program, refusal(argc, argv, c), err);
      default:
        // Runs during the scan, so an own option has taken effect even if a later word is refused.
        // optarg is null for an option without argument, and a std::string cannot be made from
        // null.
        program.options[c - OwnOptionBase].take(optarg != nullptr ? optarg : "");
        break;
    }
  }
  if (colour && mono) return usageError(program, "--colour and --mono cannot be used together", err);
  options.colours = colour ? ColourAnswer::Colour : mono ? ColourAnswer::Mono : ColourAnswer::Ask;
  // getopt_long has moved the operands behind the options.
  options.tail = commandTail(argc - optind + 1, argv + optind - 1);
  return std::nullopt;
}

int printAndEnd(const char* programName, const std::string& out, const std::string& err, int status) {
  // Buffered output may fail only when it is flushed, so a full fwrite alone does not prove
  // success.
  const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0;
  // Kept now, because writing err may change errno.
  const int lost = errno;
  std::fwrite(err.data(), 1, err.size(), stderr);
  if (written) return status;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", programName, std::strerror(lost));
  return 1;
}
