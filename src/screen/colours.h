#pragma once

#include "console/console.h"
#include "screen/variant.h"

// The colours of the text and its link words, and the fixed colours of the
// status row, prompts and title.
struct ColourScheme {
  int normalForeground = 15;
  int normalBackground = 0;
  int linkForeground = 0;
  int linkBackground = 7;
  bool colourMonitor = false;
};

// The five colour operations: each sets the console's current colours.
// The reading program takes any number, the foreground modulo 32 and the
// background modulo 8; the authoring program never hands over numbers the
// display cannot show.
class Colours {
 public:
  Colours(Console& console, Variant variant) : console_(console), variant_(variant) {}

  ColourScheme scheme;

  void setNormalColours() { set(scheme.normalForeground, scheme.normalBackground); }
  void setLinkColours() { set(scheme.linkForeground, scheme.linkBackground); }
  void setStatusColours() { set(scheme.colourMonitor ? 14 : 15, 0); }
  void setPromptColours() { set(scheme.colourMonitor ? 13 : 15, 0); }
  void setTitleColours() { set(15, 0); }
  void set(int foreground, int background);
  // The colours of a cell shown in these, reversed: its background as the
  // foreground, its foreground (without blink) as the background.
  void setReversed(int foreground, int background);
  // The attribute byte (background * 16 + foreground) of the normal colours
  // as the console shows them, so that a scrolled-in row matches the page.
  int normalAttribute() const;

 private:
  // The colour numbers handed to the console for the numbers given.
  void shown(int& foreground, int& background) const;

  Console& console_;
  Variant variant_;
};
