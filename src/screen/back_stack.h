#pragma once

#include <vector>

// A line jump: the topLine it left and the topLine it led to.
struct Jump {
  int left = 0;
  int reached = 0;
};

// Line jumps, newest last; at most 1000, the oldest dropped when a push
// would make it 1001. The BackStack holds the jumps made (B undoes the
// newest); the forward chain holds the jumps B undid (F makes the newest
// again).
class BackStack {
 public:
  static constexpr int Capacity = 1000;

  void push(const Jump& jump);
  // False when empty.
  bool pop(Jump& jump);
  void clear() { backDepth_ = 0; }
  int depth() const { return backDepth_; }

 private:
  // Slots 1 to 1001 (1001 only while overflowing), grown as jumps are made:
  // most readings make few.
  std::vector<Jump> slots_;
  int backDepth_ = 0;
};
