#include "screen/back_stack.h"

void BackStack::push(const Jump& jump) {
  backDepth_ += 1;
  slots_[backDepth_] = jump;
  if (backDepth_ == Capacity + 1) {
    for (int i = 1; i <= Capacity; ++i) slots_[i] = slots_[i + 1];
    backDepth_ = Capacity;
  }
}

bool BackStack::pop(Jump& jump) {
  if (backDepth_ == 0) return false;
  jump = slots_[backDepth_];
  backDepth_ -= 1;
  return true;
}
