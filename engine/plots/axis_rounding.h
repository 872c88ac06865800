// Round axis ends: a data range widened to multiples of a tick interval of
// the form 10^p, 10^p / 2^n or 10^p * 2^n, with 5 to 9 intervals as a rule.
// The fit plots clip their fitted curves to this range of the data, and the
// program's plot window and point editor draw their axes from it (tkrnd2).
#pragma once

#include <cstdint>

namespace tolv {

struct AxisRange {
  double lo = 0.0;
  double hi = 0.0;
  int32_t intervals = 0;
};

// The axis for the data range XMIN..XMAX.  Equal ends, a reversed range and
// values that are not finite lie outside the rounding rule and get a
// well-formed axis all the same (see the source).
AxisRange axis_ticks(double xmin, double xmax);

}  // namespace tolv
