#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/glyph.h"
#include "console/key_code.h"

// The PC text screen and keyboard as both programs use them: an 80 by 25 grid
// of code page 437 cells with colours, a print position, a text cursor and a
// keyboard read without waiting. Rows and columns count from 1.
//
// Backends: terminal (curses) and headless (in memory, for tests). Writes
// may be buffered: the backend shows them at the latest when the program
// waits for input.
class Console {
 public:
  static constexpr int Rows = 25;
  static constexpr int Columns = 80;

  // Scan lines of the text cursor: the block of the command loops and the
  // thin cursor left at exit.
  struct CursorShape {
    int startLine;
    int endLine;
  };
  static constexpr CursorShape BlockCursor{0, 13};
  static constexpr CursorShape ThinCursor{7, 7};

  enum class Scroll { Up, Down };

  virtual ~Console() = default;

  // Rows that clear() and endLine() act on: 1 to lastRow (24 or 25).
  virtual void setOutputWindow(int lastRow) = 0;

  // Colours for what is written next: foreground 0-31 (16-31 blink),
  // background 0-15 (8-15 bright where the display has them).
  virtual void setColours(int foreground, int background) = 0;
  virtual int foreground() const = 0;
  virtual int background() const = 0;

  // Fills the output window with blanks in the current colours; print
  // position to row 1, column 1.
  virtual void clear() = 0;

  // Sets the print position, which is also where the visible cursor stands.
  virtual void moveTo(int row, int column) = 0;
  virtual void setCursor(bool visible, CursorShape shape) = 0;
  virtual void setCursorVisible(bool visible) = 0;

  // Writes code page 437 bytes at the print position in the current colours;
  // past column 80 the text goes on at column 1 of the next row (a line end
  // at the foot of the output window scrolls it). No line end of its own.
  virtual void write(std::string_view text) = 0;

  // Writes one character from outside code page 437 (its cells as the glyph
  // says) at the print position in the current colours, like write().
  virtual void writeGlyph(const Glyph& glyph) = 0;

  // Whether the terminal's characters are UTF-8 (its locale's), so that
  // names typed and listed are UTF-8 too.
  virtual bool utf8Locale() const = 0;

  // Print position to column 1 of the next row; on the last row of the output
  // window the window scrolls up by one row, the new row blank in the current
  // colours.
  virtual void endLine() = 0;

  // Moves rows 1 to 24 by one row; row 25 stays; the vacated row is blank in
  // the attribute (background * 16 + foreground).
  virtual void scrollText(Scroll direction, int attribute) = 0;

  // Blanks one row in the attribute.
  virtual void clearRow(int row, int attribute) = 0;

  virtual int currentRow() const = 0;
  virtual int currentColumn() const = 0;

  // The next key typed, without waiting: Key::None when none is waiting.
  // Keys typed ahead come in order. Pasted text is thrown away here, so
  // that nothing pasted can act as a command or answer a question.
  virtual KeyCode readKey() = 0;
  // The same for a typed line, which pasted text may fill: its printable
  // characters come in order with the typed keys; its line ends and other
  // controls are thrown away.
  virtual KeyCode readLineKey() = 0;

  // Waits until input may have arrived (a key or a mouse event), without
  // using the processor meanwhile. Loops that poll call it between empty
  // polls. The headless backend fails the test when its script has run out.
  virtual void idle() = 0;

  virtual void beep() = 0;
};

// Waits for the next key, idling between empty polls.
KeyCode waitKey(Console& console);

// Whether a pasted key reaches a typed line: only characters do (no
// controls, line ends or extended keys).
bool pastedKeyFitsLine(KeyCode key);

// How a typed line ends: the search prompt's stays on its row and never
// scrolls; the ordinary one ends its row after Enter.
enum class LineEnd { StayOnRow, EndRow };

// How a typed character outside ASCII is kept in a typed line: as its code
// page 437 byte (dropped, and lost set, where the code page has none) or in
// UTF-8.
enum class TypedForm { Cp437, Utf8 };

// Reads a typed line with echo at the print position in the current colours,
// ended by Enter. Backspace takes back the last character typed.
std::string readTypedLine(Console& console, LineEnd lineEnd, TypedForm form = TypedForm::Cp437,
                          bool* lost = nullptr);

// The same for a prompt that Esc leaves: nothing when Esc is pressed (the
// row is not ended), otherwise the line typed.
std::optional<std::string> readTypedAnswer(Console& console, LineEnd lineEnd, TypedForm form = TypedForm::Cp437,
                                           bool* lost = nullptr);

// The form of names typed at the file-name prompts: UTF-8 under a UTF-8
// locale.
TypedForm nameForm(const Console& console);
