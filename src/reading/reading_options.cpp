#include "reading/reading_options.h"

const char* const ReadingHelp = R"(Usage: qvview [OPTION]... [INDEX]
Read a Quillvane document. INDEX names its link index (story, story.txt and
STORY.QVF all open STORY.QVF); an INDEX with a directory is opened in that
directory. Without INDEX, qvview lists the link indexes of the current
directory and asks for one.

Options:
  -h, --help          show this help and exit
  -V, --version       show the version and exit
      --colour        the screen shows colours: no colour questions
      --mono          the screen is monochrome: no colour questions
      --run-programs  run program links with /bin/sh when COMSPEC is not set
      --              end of the options; what follows is the INDEX

Keys:
  PgUp PgDn           a page up or down
  Home End            the first or the last page
  Ctrl+PgUp Ctrl+PgDn one line up or down (also the mouse wheel)
  arrows              move the cursor
  Tab Shift+Tab       the cursor to the next or the previous link word
  J                   follow the link word under the cursor
  B                   back along the links followed
  F                   forward again along the links B went back on
  S                   search for a word or phrase
  N                   the next match of the last search
  P                   print the whole text
  H                   the help screen
  L                   load another document
  Q                   quit
Mouse: the left button follows a link word or moves the cursor, the right
button goes back; on the bottom row they act on PgUp, Home, End and PgDn.

Environment:
  COMSPEC             the interpreter for program links; unset, they are off
  QUILLVANE_MOUSE     off leaves the mouse to the terminal (copy and paste)
  QUILLVANE_PRINTER   a file that takes the printed pages instead of lp
  QUILLVANE_CHAFA_LIBRARY  the picture library file, instead of libchafa.so.0
  QUILLVANE_PICTURES  sixel, kitty or symbols: how pictures are shown; auto,
                      the default, asks the terminal
  QUILLVANE_PNG_LIBRARY    the PNG library file, instead of libpng16.so.16
  QUILLVANE_JPEG_LIBRARY   the JPEG library file, instead of libjpeg.so.62
  TERM                the terminal type; at least 80 by 25 cells are needed
  LANG                the character set of the terminal (UTF-8 is best)

Exit status: 0 after Q, 1 when a document cannot be read, 2 for a wrong
command line. See qvview(1) and quillvane(5).
)";

std::optional<int> parseReadingOptions(int argc, char** argv, ReadingOptions& options, std::string& out,
                                       std::string& err) {
  ProgramCommandLine program{"qvview", "4.1", ReadingHelp, {}};
  program.options.push_back({"run-programs", false, [&options](const std::string&) {
                               options.runPrograms = true;
                             }});
  return parseOptions(program, argc, argv, options.common, out, err);
}
