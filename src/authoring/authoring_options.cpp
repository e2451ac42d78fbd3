/*
 * Builds the help text and turns the command line into an AuthoringOptions, leaving the shared
 * options to parseOptions. Handlers for --new and --check write straight into the caller's options
 * while that parse runs. The checks on how the two combine come afterwards, since they need the
 * whole line to have been read. A result that holds a status ends the run, and an empty one lets
 * the program start.
 */
#include "authoring/authoring_options.h"

// The leading std::string makes every + a string concatenation. The raw literals print as typed,
// so their line breaks and column spacing are part of the output.
const std::string AuthoringHelp = std::string(R"(Usage: qvgen [OPTION]... [INDEX]
  or:  qvgen [OPTION]... --new TEXT
  or:  qvgen --check INDEX
Make and change the links of a Quillvane document. INDEX names its link
index (story and STORY.QVF both open STORY.QVF); an INDEX with a directory is
opened in that directory. Without INDEX, qvgen asks whether to begin a new
document over a text or to open one of the link indexes listed.
)") +
    HelpSharedOptions +
    R"(      --new TEXT      begin a new document over the text file TEXT
      --check INDEX   check the links of INDEX and print one line per
                      problem; needs no terminal
      --              end of the options; what follows is the INDEX
)" +
    HelpPageKeys +
    R"(  M                   mark a link word (then Right to widen it, Enter), and
                      M again on the destination line
  Esc                 cancel a mark
  U                   remove the link under the cursor
)" +
    HelpLinkKeys +
    R"(  D                   save the link index
  L                   load another document
  Q                   quit (asks to save first)
)" +
    HelpMouse +
    R"(  COMSPEC             the interpreter for program links (default /bin/sh)
  QUILLVANE_MOUSE     off leaves the mouse to the terminal (copy and paste)
)" +
    HelpPictureAndTerminalSettings +
    R"(
Exit status: 0 after Q, 1 when a document cannot be read (--check: when a
problem was found), 2 for a wrong command line (--check: when the index or
its text cannot be read). See qvgen(1) and quillvane(5).
)";

std::optional<int> parseAuthoringOptions(int argc, char** argv, AuthoringOptions& options, std::string& out,
                                         std::string& err) {
  ProgramCommandLine program{"qvgen", "4.0", AuthoringHelp, {}};
  // The flag is kept apart from the name so that --new "" can be told from no --new at all. A
  // repeated option overwrites the earlier name.
  program.options.push_back({"new", true, [&options](const std::string& text) {
                               options.newText = text;
                               options.begin = true;
                             }});
  program.options.push_back({"check", true, [&options](const std::string& index) {
                               options.checkIndex = index;
                               options.check = true;
                             }});
  if (auto status = parseOptions(program, argc, argv, options.common, out, err)) return status;
  // An empty name counts as missing: --new "" leaves begin true and newText empty, and is refused
  // here.
  if ((options.begin && options.newText.empty()) || (options.check && options.checkIndex.empty()))
    return usageError(program, "a file name is needed after --new and --check", err);
  if (options.begin && options.check) return usageError(program, "--new and --check cannot be used together", err);
  // The operand is an INDEX to open, so it has a place only when neither option is given: --new A
  // B is refused with "unexpected operand 'B'".
  if ((options.begin || options.check) && !options.common.tail.empty())
    return usageError(program, "unexpected operand '" + options.common.tail + "'", err);
  // Empty rather than 0, because 0 is itself an exit status and would end the run.
  return std::nullopt;
}
