/*
 * Answers numbered mouse requests from the device and keeps a nested hide level that decides
 * whether the pointer is drawn.
 */
#include "console/mouse.h"

int MouseDriver::mouseService(int request) {
  if (device_ == nullptr) return 0;
  switch (request) {
    case Reset:
      if (!device_->available()) return 0;
      hideLevel_ = -1;
      applyVisibility();
      return -1;
    case Column:
      return device_->current().x / 8 + 1;
    case Row:
      return device_->current().y / 8 + 1;
    case Buttons:
      return device_->poll().buttons;
    case Show:
      // Stops at 0, so extra shows do not add up; from -2, one show still leaves the pointer
      // hidden.
      if (hideLevel_ < 0) hideLevel_ += 1;
      applyVisibility();
      return 0;
    case Hide:
      hideLevel_ -= 1;
      applyVisibility();
      return 0;
    default:
      return 0;
  }
}

void MouseDriver::applyVisibility() { device_->setPointerVisible(pointerVisible()); }
