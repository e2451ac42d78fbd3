#include "reading/help_screen.h"

#include <string>

namespace {

// Texts that stand on two rows each.
const std::string BottomRow = " If mouse cursor is on the bottom row on ";
const std::string Repeated = ". This operation may be repeated.";
const std::string SampleLinkWord = "Link words look like this.";

// Writes one row from column 1 and ends it.
void line(Session& s, const std::string& text) {
  s.console.write(text);
  s.console.endLine();
}

void writeKeyboardRows(Session& s) {
  s.prompts.printCentred("Keyboard");
  line(s, "PgUp - Move up one page");
  line(s, "PgDn - Move down one page");
  line(s, "Ctrl and PgUp - Move up one line");
  line(s, "Ctrl and PgDn - Move down one line");
  line(s, "Home - Go to first page of text");
  line(s, "End - Go to last page of text");
  line(s, "Cursor keys - Move screen cursor up, down, right, left");
  line(s, "L - Load new file");
  line(s, "Q - Quit and return to DOS");
  line(s, "J - Jump to explanation of link word. To use, move screen cursor to link word");
  // The sample shows the reader the link colours chosen at start-up.
  s.console.write("(");
  s.colours.setLinkColours();
  s.console.write(SampleLinkWord);
  s.colours.setNormalColours();
  line(s, ") and press <J>" + Repeated);
  line(s, "B - Backtrack. Go back to link word" + Repeated);
  line(s, "P - Print hard copy of Quillvane file");
  line(s, "S - Search for text string in document.");
  s.console.endLine();
}

void writeMouseRows(Session& s) {
  s.prompts.printCentred("Mouse");
  line(s, "Left button:" + BottomRow + "PgUp, PgDn, Home, or End,");
  line(s, "pressing the left mouse button is the same as pressing that keyboard key. If");
  line(s, "the mouse cursor is on a link word, the left mouse button equals the <J> key.");
  line(s, "Otherwise, it moves the screen cursor to the mouse cursor position.");
  line(s, "Right button:" + BottomRow + "PgUp or PgDn, the right");
  line(s, "mouse button has the same effect as Ctrl plus that key. Otherwise, it has the");
  // The last row has no line end: the whole screen is the output window and
  // a line end here would scroll it.
  s.console.write("same effect as the <B> key.");
}

}  // namespace

NextStep showHelp(Session& s) {
  s.hidePointer();
  s.console.clear();
  writeKeyboardRows(s);
  writeMouseRows(s);
  s.prompts.waitSpaceBar("");
  return NextStep::drawPage();
}
