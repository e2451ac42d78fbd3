#pragma once

#include "console/console.h"
#include "screen/colour_answer.h"
#include "screen/colours.h"
#include "screen/prompts.h"
#include "screen/variant.h"

// The colours a program starts with, before the colour monitor question: the
// authoring program assumes a monochrome screen (links black on light grey),
// the reading program a colour one (links light cyan on black).
ColourScheme startingColours(Variant variant);

// The start of every run: sets the program's starting colours, shows its
// title screen, asks whether the screen is a colour one and shows the colours
// on a test page until the user accepts them, running the colour dialog for
// the normal text and the link words each time they are rejected. Leaves the
// chosen colours and the monitor answer in the scheme. Works within the
// output window the caller has set (rows 1 to 24 or 1 to 25). An answer
// given on the command line stands for the question and accepts the test.
void titleAndColours(Console& console, Colours& colours, Prompts& prompts, Variant variant,
                     ColourAnswer answer = ColourAnswer::Ask);
