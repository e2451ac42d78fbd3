#pragma once

#include <string>

#include "console/command_interpreter.h"
#include "console/console.h"
#include "console/graphics_display.h"
#include "console/mouse.h"
#include "document/document.h"
#include "screen/back_stack.h"
#include "screen/colours.h"
#include "screen/prompts.h"
#include "screen/variant.h"

class FileSystem;

// The devices a program runs on. The programs' mains fill it from the
// terminal backend; tests from the headless one.
struct Devices {
  Console& console;
  MouseDevice* mouse = nullptr;
  GraphicsDisplay* graphics = nullptr;
  CommandInterpreter* interpreter = nullptr;
  FileSystem& files;
};

// The program-wide state that the shared operations of both programs work
// on: the devices, the colours, the one document and the page shown.
struct Session {
  Session(const Devices& devices, Variant variant);

  Console& console;
  MouseDriver mouse;
  GraphicsDisplay* graphics;
  CommandInterpreter* interpreter;
  FileSystem& files;
  Variant variant;
  Colours colours;
  Prompts prompts;

  bool mousePresent = false;
  // The reader runs program links without COMSPEC (with /bin/sh) only when
  // the command line allowed it.
  bool runPrograms = false;
  Document document;

  // The text cursor of the command loop and the rows the next draw fills
  // (1 and 24 between draws).
  int cursorRow = 1;
  int cursorColumn = 1;
  int firstDrawRow = 1;
  int lastDrawRow = 24;
  // What the status row shows after every full page, and the legend.
  std::string statusText;
  std::string normalStatusText;

  // The cells of a search match drawn reversed: row 0 when none are.
  struct MatchMark {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
  };
  MatchMark matchMark;

  BackStack backStack;
  // The jumps that B undid, for F; emptied by a new line jump.
  BackStack forwardChain;
  // The search text of the latest search, in upper case.
  std::string searchText;

  // A mouse request, made only when a mouse answered at start-up.
  int mouseService(int request) { return mousePresent ? mouse.mouseService(request) : 0; }
  void hidePointer() {
    if (mousePresent) mouse.mouseService(MouseDriver::Hide);
  }
  void showPointer() {
    if (mousePresent) mouse.mouseService(MouseDriver::Show);
  }

  // A load forgets the jumps both ways.
  void forgetJumps() {
    backStack.clear();
    forwardChain.clear();
  }

  // The source line shown on the cursor row.
  int cursorLine() const { return document.topLine + cursorRow; }
};
