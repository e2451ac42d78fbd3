#include "authoring/authoring_options.h"

const char* const AuthoringHelp = R"(Usage: qvgen [OPTION]... [INDEX]
  or:  qvgen [OPTION]... --new TEXT
  or:  qvgen --check INDEX
Make and change the links of a Quillvane document. INDEX names its link
index (story and STORY.QVF both open STORY.QVF); an INDEX with a directory is
opened in that directory. Without INDEX, qvgen asks whether to begin a new
document over a text or to open one of the link indexes listed.

Options:
  -h, --help          show this help and exit
  -V, --version       show the version and exit
      --colour        the screen shows colours: no colour questions
      --mono          the screen is monochrome: no colour questions
      --new TEXT      begin a new document over the text file TEXT
      --check INDEX   check the links of INDEX and print one line per
                      problem; needs no terminal
      --              end of the options; what follows is the INDEX

Keys:
  PgUp PgDn           a page up or down
  Home End            the first or the last page
  Ctrl+PgUp Ctrl+PgDn one line up or down (also the mouse wheel)
  arrows              move the cursor
  M                   mark a link word (then Right to widen it, Enter), and
                      M again on the destination line
  Esc                 cancel a mark
  U                   remove the link under the cursor
  Tab Shift+Tab       the cursor to the next or the previous link word
  J                   follow the link word under the cursor
  B                   back along the links followed
  F                   forward again along the links B went back on
  S                   search for a word or phrase
  N                   the next match of the last search
  D                   save the link index
  L                   load another document
  Q                   quit (asks to save first)
Mouse: the left button follows a link word or moves the cursor, the right
button goes back; on the bottom row they act on PgUp, Home, End and PgDn.

Environment:
  COMSPEC             the interpreter for program links (default /bin/sh)
  QUILLVANE_MOUSE     off leaves the mouse to the terminal (copy and paste)
  QUILLVANE_CHAFA_LIBRARY  the picture library file, instead of libchafa.so.0
  QUILLVANE_PICTURES  sixel, kitty or symbols: how pictures are shown; auto,
                      the default, asks the terminal
  QUILLVANE_PNG_LIBRARY    the PNG library file, instead of libpng16.so.16
  QUILLVANE_JPEG_LIBRARY   the JPEG library file, instead of libjpeg.so.62
  TERM                the terminal type; at least 80 by 25 cells are needed
  LANG                the character set of the terminal (UTF-8 is best)

Exit status: 0 after Q, 1 when a document cannot be read (--check: when a
problem was found), 2 for a wrong command line (--check: when the index or
its text cannot be read). See qvgen(1) and quillvane(5).
)";

std::optional<int> parseAuthoringOptions(int argc, char** argv, AuthoringOptions& options, std::string& out,
                                         std::string& err) {
  ProgramCommandLine program{"qvgen", "4.0", AuthoringHelp, {}};
  program.options.push_back({"new", true, [&options](const std::string& text) {
                               options.newText = text;
                               options.begin = true;
                             }});
  program.options.push_back({"check", true, [&options](const std::string& index) {
                               options.checkIndex = index;
                               options.check = true;
                             }});
  if (auto status = parseOptions(program, argc, argv, options.common, out, err)) return status;
  if ((options.begin && options.newText.empty()) || (options.check && options.checkIndex.empty()))
    return usageError(program, "a file name is needed after --new and --check", err);
  if (options.begin && options.check) return usageError(program, "--new and --check cannot be used together", err);
  if ((options.begin || options.check) && !options.common.tail.empty())
    return usageError(program, "unexpected operand '" + options.common.tail + "'", err);
  return std::nullopt;
}
