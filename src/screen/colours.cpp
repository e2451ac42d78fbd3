/*
 * Wraps colour numbers for the reading program before the console gets them; other variants pass
 * them unchanged.
 */
#include "screen/colours.h"

namespace {
// The remainder of a negative value is negative in C++, so base is added: -1 with base 8 gives 7.
int modulo(int value, int base) { return ((value % base) + base) % base; }
}  // namespace

void Colours::shown(int& foreground, int& background) const {
  if (variant_ == Variant::Reading) {
    foreground = modulo(foreground, 32);
    background = modulo(background, 8);
  }
}

void Colours::set(int foreground, int background) {
  shown(foreground, background);
  console_.setColours(foreground, background);
}

// Foreground 20 on background 1 becomes 1 on 4, since 20 & 15 is 4.
void Colours::setReversed(int foreground, int background) {
  shown(foreground, background);
  set(background, foreground & 15);
}

int Colours::normalAttribute() const {
  int foreground = scheme.normalForeground;
  int background = scheme.normalBackground;
  shown(foreground, background);
  // A blank shows no blink: the attribute keeps the colour only.
  return (background & 15) * 16 + (foreground & 15);
}
