#include "console/headless/headless_graphics.h"

bool HeadlessGraphics::setGraphicsMode() {
  if (adapterClass_ <= 1) return false;
  planes_.reset();
  inGraphics_ = true;
  ++modeSets_;
  return true;
}
