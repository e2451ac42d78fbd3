/*
 * Keeps the jumps in slots 1 to backDepth_, so the depth is also the index of the newest.
 */
#include "screen/back_stack.h"

void BackStack::push(const Jump& jump) {
  backDepth_ += 1;
  if (slots_.size() <= static_cast<std::size_t>(backDepth_)) slots_.resize(static_cast<std::size_t>(backDepth_) + 1);
  slots_[static_cast<std::size_t>(backDepth_)] = jump;
  // The push after 1000 jumps fills slot 1001; shifting down overwrites the oldest in slot 1.
  if (backDepth_ == Capacity + 1) {
    for (std::size_t i = 1; i <= Capacity; ++i) slots_[i] = slots_[i + 1];
    backDepth_ = Capacity;
  }
}

bool BackStack::pop(Jump& jump) {
  if (backDepth_ == 0) return false;
  jump = slots_[static_cast<std::size_t>(backDepth_)];
  backDepth_ -= 1;
  return true;
}
