// The line search's memory: the last few (step length, variance) pairs along
// the current direction, and the step at the minimum of the parabola through
// them.
#pragma once

#include <cstdint>

#include "state/one_based.h"

namespace tolv {

struct LineSearchTable {
  OneBased<double, 4> step;
  OneBased<double, 4> variance;
  int32_t count = 0;
};

// Enters (S, V) into the table; RESET empties it first.  A full table (four
// pairs) gives up the pair of the largest variance, the earliest of equals.
// A failed trial is entered with its variance -1.
void record_step(LineSearchTable& table, double s, double v, bool reset);

// The step at the vertex of the least-squares parabola V(s) through the
// table; with fewer than three pairs the better of the first two steps; when
// the parabola degenerates, the step of the smallest variance.
double parabola_min(const LineSearchTable& table);

}  // namespace tolv
