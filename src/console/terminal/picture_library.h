#pragma once

#include <string>
#include <vector>

#include "console/pixel_image.h"
#include "console/terminal/picture_fit.h"
#include "console/terminal/picture_mode.h"

// What showing pictures needs of the picture library (chafa). A program
// gets one of two implementations when it is linked: the library opened in
// the program itself when first needed, or a helper program that opens it,
// for a program linked statically, which cannot open shared libraries.

// Whether the library can be loaded (the answer stays for the whole run).
bool pictureLibraryLoads();

// What the library's terminal database knows of the terminal that the
// environment entries ("NAME=value") describe.
struct KnownGraphics {
  bool directColour = false;
  bool kitty = false;
  bool sixel = false;
};
// Nothing known without the library.
KnownGraphics lookUpTerminal(const std::vector<std::string>& environment);

// A picture to turn into terminal bytes, at exactly the size it is shown.
struct CanvasRequest {
  std::vector<std::string> environment;  // the terminal, as for lookUpTerminal
  PictureMode mode;
  bool utf8 = false;  // block symbols allowed, else coloured blanks only
  int columns = 1;
  int rows = 1;
  PixelSize cell;  // unknown: the library's own guess
  const PixelImage* image = nullptr;
};
// The bytes the library prints for it: nothing without the library.
std::string printCanvas(const CanvasRequest& request);
