/*
 * Keeps up to four trial steps and fits V(s) = c0 + c1*s + c2*s*s to them by least squares.
 * record_step edits the caller's table in place and parabola_min only reads it, so a search
 * alternates the two.
 */
#include "fit/line_search.h"

#include <array>

#include "fit/cholesky.h"

namespace tolv {

namespace {

constexpr int kTableSize = 4;

int largest_variance_entry(const LineSearchTable& t) {
  int worst = 1;
  for (int k = 2; k <= t.count; ++k)
    if (t.variance(k) > t.variance(worst)) worst = k;
  return worst;
}

double step_of_smallest_variance(const LineSearchTable& t) {
  int best = 1;
  for (int k = 2; k <= t.count; ++k)
    if (t.variance(k) < t.variance(best)) best = k;
  return t.step(best);
}

}  // namespace

void record_step(LineSearchTable& table, double s, double v, bool reset) {
  if (reset) table.count = 0;
  int k;
  if (table.count < kTableSize) {
    k = ++table.count;
  } else {
    k = largest_variance_entry(table);
  }
  table.step(k) = s;
  table.variance(k) = v;
}

double parabola_min(const LineSearchTable& t) {
  // Even a count of 0 reads step(1), so a pair has to be entered first.
  if (t.count < 3) {
    if (t.count >= 2 && t.variance(2) < t.variance(1)) return t.step(2);
    return t.step(1);
  }
  // Power sums of the steps (S1..S5) and the variance moments (T1..T3).
  std::array<double, 5> S{};
  std::array<double, 3> T{};
  for (int k = 1; k <= t.count; ++k) {
    double power = 1.0;
    for (int m = 0; m < 5; ++m) {
      S[m] += power;
      if (m < 3) T[m] += t.variance(k) * power;
      power *= t.step(k);
    }
  }
  const double col1[3] = {S[0], S[1], S[2]};
  const double col2[3] = {S[1], S[2], S[3]};
  const double col3[3] = {S[2], S[3], S[4]};
  const double rhs[3] = {T[0], T[1], T[2]};
  const double d = det3(col1, col2, col3);
  // Fewer than three distinct steps make the system singular: 1, 1, 2 give d = 0.
  if (d == 0.0) return step_of_smallest_variance(t);
  const double c1 = det3(col1, rhs, col3) / d;
  const double c2 = det3(col1, col2, rhs) / d;
  if (c1 == 0.0 || c2 == 0.0) return step_of_smallest_variance(t);
  // V'(s) = c1 + 2*c2*s is zero here: steps 0, 1, 2 with variances 3, 1, 1 give c1 = -3, c2 = 1
  // and the step 1.5.
  return -0.5 * c1 / c2;
}

}  // namespace tolv
