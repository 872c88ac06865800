#include "fit/ordered_sum.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "model/wide_loops.h"

// Why the steps give the chain's bits.  Let s = m * u with u = 2^(e-52) and
// m an integer in [2^52, 2^53): s is a double of binade e.  Take values
// x_1..x_k >= 0, each x_i / u off every half-integer, and r_i = round(x_i / u)
// to nearest.  Suppose M = m + r_1 + ... + r_k < 2^53.  Then by induction
// the chain's sums are s_i = (m + r_1 + ... + r_i) * u: if s_(i-1) is such a
// sum with m_(i-1) = m + r_1 + ... + r_(i-1), the exact s_(i-1) + x_i lies in
// [s_(i-1), (m_(i-1) + r_i + 1/2) * u) within [2^e, 2^(e+1)), where the
// doubles are exactly the multiples of u; the nearest of them is
// (m_(i-1) + r_i) * u, and it is unique because x_i / u is no half-integer.
// So the chain ends at M * u.  Since every r_i >= 0, the partial sums of the
// r_i only grow: when a total of them formed in any order (and rounded) stays
// below 2^52, every partial sum was below 2^53 and exact, and M = m + total is
// exact as well.
//
// x / u is formed as x * 2^(52-e), exact unless it overflows (then the total
// fails its bound) or falls below the normal range (then it is far below 1/2
// and rounds to 0 however it is rounded).  round() is q + 2^52 - 2^52, exact
// to nearest for 0 <= q < 2^52; for larger q it gives at least 2^52, again
// failing the bound.  The difference q - round(q) is exact, so a tie is seen
// as a difference of exactly one half.  Exponents are kept where both 2^(52-e)
// and 2^(e-52) are normal doubles.

namespace tolv {

namespace {

constexpr double kTwo52 = 4503599627370496.0;
constexpr double kTwo53 = 2.0 * kTwo52;
// Binades whose grid and its inverse are both normal powers of two.
constexpr int kLowestExponent = -970;
constexpr int kNoGrid = INT_MIN;
// Values added as one stretch on the grid: long enough that the vector loop
// pays.  One the grid refuses (the binade is left, a value is halfway) is
// halved until it is this short, and then added one by one.
constexpr int kStretch = 2048;
constexpr int kShortStretch = 64;

double power_of_two(int k) { return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52); }

constexpr int kWidth = 8;
typedef double Lanes __attribute__((vector_size(kWidth * sizeof(double))));
typedef int64_t LaneFlags __attribute__((vector_size(kWidth * sizeof(int64_t))));

struct StepSum {
  double steps = 0.0;
  bool unusable = false;
};

TOLV_INLINED_INTO_WIDE_LOOPS void add_step(double x, double inv_u, StepSum& s) {
  const double q = x * inv_u;
  const double r = (q + kTwo52) - kTwo52;
  const double d = q - r;
  s.steps += r;
  s.unusable |= d == 0.5 || d == -0.5 || q < 0.0;
}

// The sum of round(x * INV_U) over the values; below zero when a value is
// negative or halfway.  The total is checked against its bound by the caller.
//
// The lanes keep no comparison masks (which some instruction sets cannot
// turn into vectors cheaply): a value is halfway where |q - round(q)|, never
// above 1/2 where the steps serve at all, reaches 1/2, and negative where q's
// sign bit is set (-0 too, which then only costs the fast way).
TOLV_WIDE_LOOPS double steps_of(const double* x, int n, double inv_u) {
  constexpr int64_t kNoSign = INT64_MAX;
  // Several sets of lanes, so that no addition waits for the one before.
  constexpr int kSets = 4;
  Lanes steps[kSets] = {};
  Lanes widest[kSets] = {};  // the largest |q - round(q)|
  LaneFlags signs[kSets] = {};
  const Lanes scale = Lanes{} + inv_u;
  int i = 0;
  for (; i + kSets * kWidth <= n; i += kSets * kWidth) {
    for (int k = 0; k < kSets; ++k) {
      Lanes v;
      std::memcpy(&v, x + i + k * kWidth, sizeof v);
      const Lanes q = v * scale;
      const Lanes r = (q + kTwo52) - kTwo52;
      const Lanes gap = (Lanes)((LaneFlags)(q - r) & kNoSign);
      steps[k] += r;
      widest[k] = widest[k] > gap ? widest[k] : gap;
      signs[k] |= (LaneFlags)q;
    }
  }
  for (int k = 1; k < kSets; ++k) {
    steps[0] += steps[k];
    widest[0] = widest[0] > widest[k] ? widest[0] : widest[k];
    signs[0] |= signs[k];
  }
  StepSum tail;
  for (; i < n; ++i) add_step(x[i], inv_u, tail);
  double total = tail.steps;
  bool bad = tail.unusable;
  for (int l = 0; l < kWidth; ++l) {
    total += steps[0][l];
    bad |= widest[0][l] == 0.5 || signs[0][l] < 0;
  }
  return bad ? -1.0 : total;
}

}  // namespace

double chained_sum(double start, const double* x, int n) {
  double s = start;
  for (int i = 0; i < n; ++i) s += x[i];
  return s;
}

int grid_exponent(double sum) {
  const uint64_t biased = std::bit_cast<uint64_t>(sum) >> 52;  // the sign included
  const int e = static_cast<int>(biased) - 1023;
  return biased < 2047 && e >= kLowestExponent ? e : kNoGrid;
}

GridSteps grid_steps(const double* x, int n, int e) {
  GridSteps g;
  g.exponent = e;
  if (e == kNoGrid) return g;
  const double steps = steps_of(x, n, power_of_two(52 - e));
  // NaN and totals beyond the bound (each alone too large for any sum of
  // the binade) are unusable too.
  g.steps = steps >= 0.0 && steps < kTwo52 ? steps : -1.0;
  return g;
}

bool add_grid_steps(double& sum, const GridSteps& steps) {
  if (!steps.usable() || steps.exponent == kNoGrid || grid_exponent(sum) != steps.exponent) return false;
  const double total = sum * power_of_two(52 - steps.exponent) + steps.steps;
  if (!(total < kTwo53)) return false;
  sum = total * power_of_two(steps.exponent - 52);
  return true;
}

namespace {

// Adds the N values to S on the grid where it serves, else in two halves,
// down to stretches short enough to add one value at a time.
double add_stretch(double s, const double* x, int n) {
  if (add_grid_steps(s, grid_steps(x, n, grid_exponent(s)))) return s;
  if (n <= kShortStretch) return chained_sum(s, x, n);
  const int half = n / 2;
  return add_stretch(add_stretch(s, x, half), x + half, n - half);
}

}  // namespace

double ordered_sum(double start, const double* x, int n) {
  double s = start;
  for (int i = 0; i < n; i += kStretch) {
    const int len = std::min(kStretch, n - i);
    s = add_stretch(s, x + i, len);
  }
  return s;
}

}  // namespace tolv
