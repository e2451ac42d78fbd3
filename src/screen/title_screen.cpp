#include "screen/title_screen.h"

// Placeholder until the title screen lands.
void titleAndColours(Console&, Colours&, Prompts&, Variant) {}
