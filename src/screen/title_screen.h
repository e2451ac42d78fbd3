#pragma once

#include "console/console.h"
#include "screen/colours.h"
#include "screen/prompts.h"
#include "screen/variant.h"

// The title screen, the colour monitor question and the colour test.
void titleAndColours(Console& console, Colours& colours, Prompts& prompts, Variant variant);
