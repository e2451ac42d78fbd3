#pragma once

#include <string>

#include "console/console.h"
#include "screen/colours.h"
#include "screen/prompts.h"
#include "screen/variant.h"

// A foreground and a background colour number as the colour dialog gives
// them; the two are never equal.
struct ColourPair {
  int foreground = 0;
  int background = 0;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// The colour dialog: fills the screen with every foreground/background pair
// of the palette, each in its own colours, and asks for the two numbers of
// one. An equal pair is refused with a beep and the whole dialog again. The
// authoring program takes only "two whole numbers separated by a comma"
// ("Redo from start" otherwise) and also refuses numbers its display cannot
// show (negative, foreground above 31, background above 15); the reading
// program reads two lenient fields and refuses nothing else. The item name
// is shown in the link colours in force; the scheme is not changed.
ColourPair chooseColours(Console& console, Colours& colours, Prompts& prompts, Variant variant,
                         const std::string& itemName);
