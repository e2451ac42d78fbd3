#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "console/terminal/cp437_glyphs.h"
#include "console/terminal/terminal_screen.h"
#include "console/terminal/input_pump.h"
#include "console/text_grid.h"

// What the terminal's console, mouse, picture screen and interpreter share:
// the terminal screen, the one input pump, the text screen in memory and whether a
// picture covers it.
class TerminalSession {
 public:
  TerminalSession();

  // Shows the text screen's changes and the cursor (not while a picture or
  // the request for a larger terminal covers it).
  void flush();
  // Repaints the text screen from scratch at the next flush.
  void repaintAll();
  // Takes in what has arrived; nothing counts while the terminal is too
  // small to show the screen.
  void takeInput();
  // Shows everything, then sleeps until input may have arrived.
  void waitForInput();

  // Sends a query that ends in a device-attributes request and takes in
  // input until its replies have come or the time is up (keys typed
  // meanwhile are kept); true when they came.
  bool ask(const std::string& query, std::chrono::milliseconds timeout);
  // Sends such a query without waiting; the pump's onReplies handler hears
  // when its replies are in.
  void askLater(const std::string& query);

  // The terminal shows the screen (it is at least 80 by 25).
  bool visible() const { return screen.fits(); }

  Cp437Glyphs glyphs;  // how each byte is shown
  TerminalScreen screen;  // the terminal itself, and curses for its keys
  InputPump pump;       // the one reader of keys and mouse reports
  TextGrid grid;        // the text screen the program writes

  // The mouse state as last polled (or taken in while nobody polled).
  MouseDevice::State mouseState;
  bool cursorVisible = true;
  Console::CursorShape cursorShape = Console::ThinCursor;
  // Set while the picture screen is shown; repaints it after a resize.
  std::function<void()> repaintPicture;

 private:
  void resized();
};
