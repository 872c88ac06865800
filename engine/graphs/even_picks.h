// Which of a block's lines go into a graph curve.  A curve holds at most
// kCurvePoints points; a longer block is thinned to evenly spaced lines that
// still include its first and last, so the curve spans the whole block.
#pragma once

#include <cstdint>

#include "plots/plot_buffers.h"

namespace tolv {

class EvenPicks {
 public:
  // TOTAL candidate lines will be offered, numbered 0, 1, ... in order.
  explicit EvenPicks(int64_t total = 0, int64_t capacity = kCurvePoints)
      : total_(total), capacity_(capacity) {}

  // Offers candidate M (each number once, in increasing order); true when
  // the curve takes it.
  bool take(int64_t m) {
    if (total_ <= capacity_) return true;
    if (next_ >= capacity_ || m != pick(next_)) return false;
    ++next_;
    return true;
  }

 private:
  // The P-th chosen candidate; strictly increasing because total - 1 is at
  // least capacity, so the steps are never below one.
  int64_t pick(int64_t p) const { return p * (total_ - 1) / (capacity_ - 1); }

  int64_t total_;
  int64_t capacity_;
  int64_t next_ = 0;
};

}  // namespace tolv
