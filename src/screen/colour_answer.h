#pragma once

// How the title screen's question "Do you have a color monitor" is settled:
// asked, or answered from the command line (Y for Colour, N for Mono), in
// which case the colour test is taken as accepted too.
enum class ColourAnswer { Ask, Colour, Mono };
