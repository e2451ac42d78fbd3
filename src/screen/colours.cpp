#include "screen/colours.h"

namespace {
int modulo(int value, int base) { return ((value % base) + base) % base; }
}  // namespace

void Colours::set(int foreground, int background) {
  if (variant_ == Variant::Reading) {
    foreground = modulo(foreground, 32);
    background = modulo(background, 8);
  }
  console_.setColours(foreground, background);
}
