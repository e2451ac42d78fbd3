#include "screen/back_stack.h"

void BackStack::push(int topLine) {
  backDepth_ += 1;
  slots_[backDepth_] = topLine;
  if (backDepth_ == Capacity + 1) {
    for (int i = 1; i <= Capacity; ++i) slots_[i] = slots_[i + 1];
    backDepth_ = Capacity;
  }
}

bool BackStack::pop(int& topLine) {
  if (backDepth_ == 0) return false;
  topLine = slots_[backDepth_];
  backDepth_ -= 1;
  return true;
}
