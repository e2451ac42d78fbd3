#pragma once

#include <array>

// The topLine values left by line jumps, newest last; at most 1000, the
// oldest dropped when a jump would make it 1001.
class BackStack {
 public:
  static constexpr int Capacity = 1000;

  void push(int topLine);
  // False when empty.
  bool pop(int& topLine);
  void clear() { backDepth_ = 0; }
  int depth() const { return backDepth_; }

 private:
  std::array<int, Capacity + 2> slots_{};  // slots 1 to 1001; 1001 only while overflowing
  int backDepth_ = 0;
};
