/*
 * Builds the help text of qvview and parses its command line. The program's name, help text and
 * own option go to the shared parseOptions, which also receives options.common for the settings
 * that the programs share. Its result is passed on unchanged, and main ends the run when it holds
 * a status.
 */
#include "reading/reading_options.h"

// The first literal is made a std::string so that each + joins text. Line breaks and blanks inside
// the raw strings print as they stand.
const std::string ReadingHelp = std::string(R"(Usage: qvview [OPTION]... [INDEX]
Read a Quillvane document. INDEX names its link index (story, story.txt and
STORY.QVF all open STORY.QVF); an INDEX with a directory is opened in that
directory. Without INDEX, qvview lists the link indexes of the current
directory and asks for one.
)") +
    HelpSharedOptions +
    R"(      --run-programs  run program links with /bin/sh when COMSPEC is not set
      --              end of the options; what follows is the INDEX
)" +
    HelpPageKeys +
    HelpLinkKeys +
    R"(  P                   print the whole text
  H                   the help screen
  L                   load another document
  Q                   quit
)" +
    HelpMouse +
    R"(  COMSPEC             the interpreter for program links; unset, they are off
  QUILLVANE_MOUSE     off leaves the mouse to the terminal (copy and paste)
  QUILLVANE_PRINTER   a file that takes the printed pages instead of lp
)" +
    HelpPictureAndTerminalSettings +
    R"(
Exit status: 0 after Q, 1 when a document cannot be read, 2 for a wrong
command line. See qvview(1) and quillvane(5).
)";

std::optional<int> parseReadingOptions(int argc, char** argv, ReadingOptions& options, std::string& out,
                                       std::string& err) {
  ProgramCommandLine program{"qvview", "4.1", ReadingHelp, {}};
  program.options.push_back({"run-programs", false, [&options](const std::string&) {
                               // Writes through a reference to the caller's options, so the flag
                               // stays false unless the option is given.
                               options.runPrograms = true;
                             }});
  return parseOptions(program, argc, argv, options.common, out, err);
}
