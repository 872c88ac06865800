#include "plots/axis_rounding.h"

#include <cmath>
#include <utility>

namespace tolv {

namespace {

// The passes of the rounding loop and the steps of the lower end are few in
// exact arithmetic (the interval halves or doubles each pass); the caps only
// stop a range too narrow for the numbers' precision from looping for ever.
constexpr int kMaxPasses = 64;
constexpr int kMaxLowerSteps = 8;

// Interval of the first pass: 10^p with p = log10(range / 3) cut toward zero.
// The logarithm is taken with the constant the rule has always used, so the
// start interval agrees at the decade boundaries too.
double start_interval(double range) {
  const double p = std::trunc(std::log(range / 3.0) / 2.3025851);
  return std::pow(10.0, p);
}

// A multiple of D at or below A; one interval further down when A lies less
// than a fifth of an interval above it, unless that crosses or touches zero.
double lower_end(double a, double d) {
  double lo = std::trunc(a / d) * d;
  for (int step = 0; step < kMaxLowerSteps; ++step) {
    if (a - d / 5.0 < lo && (lo - d) * lo > 0.0) lo -= d;
    if (!(lo > a)) break;
    lo -= d;
  }
  return lo;
}

// A multiple of D near B; one interval up when B lies within a fifth of an
// interval below it or above it, unless that crosses or touches zero.
double upper_end(double b, double d) {
  double hi = std::trunc(b / d) * d;
  if (b + d / 5.0 > hi && (hi + d) * hi > 0.0) hi += d;
  return hi;
}

AxisRange round_range(double a, double b) {
  double d = start_interval(b - a);
  // A range beyond the numbers' reach (too wide to take its difference, or
  // so narrow that the interval vanishes): the ends as they are.
  if (!std::isfinite(d) || !(d > 0.0)) return {a, b, 1};
  bool halved = false;
  bool doubled = false;
  double lo = 0.0;
  double hi = 0.0;
  double n = 0.0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    lo = lower_end(a, d);
    hi = upper_end(b, d);
    n = std::trunc((hi - lo) / d + 0.5);
    if (n < 5.0) {
      d /= 2.0;
      halved = true;
      continue;
    }
    if (n >= 10.0 && !(halved && doubled)) {
      d *= 2.0;
      doubled = true;
      continue;
    }
    break;
  }
  if (hi < b) {
    hi += d;
    n += 1.0;
  }
  // Only a range at the limit of the numbers' precision ends the loop with an
  // interval count no axis could draw; keep the count representable.
  if (!(n >= 0.0 && n <= 1000.0)) n = 1.0;
  return {lo, hi, static_cast<int32_t>(n)};
}

}  // namespace

AxisRange axis_ticks(double xmin, double xmax) {
  // Outside the rule: the same answers the plot window gives for a range it
  // cannot round (equal ends widened to half and twice the value, zero to
  // -2..2), and a reversed range taken the right way round.
  if (!std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(xmax - xmin))
    return {-2.0, 2.0, 4};
  if (xmin > xmax) std::swap(xmin, xmax);
  if (xmin == xmax) {
    const double v = xmin;
    if (v == 0.0) return {-2.0, 2.0, 4};
    if (v > 0.0) return round_range(v / 2.0, 2.0 * v);
    return round_range(2.0 * v, v / 2.0);
  }
  return round_range(xmin, xmax);
}

}  // namespace tolv
