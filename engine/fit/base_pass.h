// The pass at the fitted parameters, as the confidence-limit search's
// passes along one data set's own parameter take it: every other set's
// squares come from here unchanged, and so does the in-order sum of all
// squares before the moved set's first point, so that such a pass starts
// there instead of adding the same squares again every time.
#pragma once

#include <array>

#include "state/limits.h"

namespace tolv {

struct BasePass {
  // Each point's square, by point record.
  std::array<double, kMaxPoints + 1> squares;
  // sum_before[i]: the squares of the range's points before point i, added
  // in point order from 0.
  std::array<double, kMaxPoints + 2> sum_before;
  // The first and last point of each data set in the range; 0 where there
  // is none.
  std::array<int, kMaxDataSets + 1> first_point;
  std::array<int, kMaxDataSets + 1> last_point;
};

}  // namespace tolv
