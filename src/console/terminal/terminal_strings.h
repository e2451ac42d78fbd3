#pragma once

#include <array>
#include <string>

// A string of the terminal description curses runs on, or empty.
std::string terminalString(const char* name);

// The terminal description's strings that draw a screen, read once after
// curses has loaded the description. Each is appended to output as the
// description gives it, padding and all; a string the terminal lacks
// appends nothing.
class TerminalStrings {
 public:
  // Reads the strings of the description curses runs on.
  TerminalStrings();

  // Clears the whole terminal and homes the cursor.
  void clear(std::string& out) const;
  // Turns every attribute and colour off.
  void plain(std::string& out) const;
  void bold(std::string& out) const;
  void blink(std::string& out) const;
  void reverse(std::string& out) const;
  // A colour by its ANSI number (0-255).
  void foreground(std::string& out, int colour) const;
  void background(std::string& out, int colour) const;
  // Into or out of the line-drawing set.
  void lineDrawing(std::string& out, bool on) const;
  // The cursor to row, column (from 0).
  void moveTo(std::string& out, int row, int column) const;
  void cursorVisible(std::string& out, bool visible) const;
  // The cursor style (the Ss extension); false when the terminal has none.
  bool cursorStyle(std::string& out, int style) const;

  // Erases from the cursor to the end of its row, in the current
  // background colour.
  void eraseToEnd(std::string& out) const;
  bool canEraseToEnd() const { return !el_.empty(); }
  // The terminal erases (clears) in the current background colour; any
  // other erases in its own colours.
  bool erasesInColour() const { return erasesInColour_; }

  // Writing the last column of the last row scrolls the terminal.
  bool cornerScrolls() const { return cornerScrolls_; }
  // Pushes the rest of the cursor's row one column right, a blank in its
  // place; false (nothing appended) when the terminal cannot. Known only
  // where the corner scrolls, the one use of it.
  bool insertBlank(std::string& out) const;

 private:
  // Appends a string through the description's padding rules.
  static void put(std::string& out, const char* s);
  void colour(std::string& out, const std::string& ansi, const std::string& other, int colour,
              std::array<std::string, 16>& made) const;

  std::string clear_, sgr0_, bold_, blink_, reverse_;
  std::string setaf_, setab_, setf_, setb_;
  std::string smacs_, rmacs_, cup_, civis_, cnorm_, ss_, el_, insertBlank_;
  bool ansiCup_ = false;  // cup is the ANSI form, formatted here without the parser
  bool cornerScrolls_ = false;
  bool erasesInColour_ = false;
  // Colour strings as made, for the 16 colours a screen uses.
  mutable std::array<std::string, 16> foregrounds_, backgrounds_;
};
