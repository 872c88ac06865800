#include "fit/jacobi.h"

#include <cmath>

namespace tolv {

namespace {

double off_diagonal_norm(const SlotMatrix& c, int n) {
  double sum = 0.0;
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (i != j) sum += c(i, j) * c(i, j);
  return std::sqrt(sum);
}

// One rotation in the plane (L, M) that annihilates C(L, M).
void rotate(SlotMatrix& c, SlotMatrix& e, int n, int l, int m) {
  const double x = (c(l, l) - c(m, m)) / 2.0;
  double y = -c(l, m) / std::sqrt(c(l, m) * c(l, m) + x * x);
  if (x < 0.0) y = -y;
  const double sn = y / std::sqrt(2.0 * (1.0 + std::sqrt(1.0 - y * y)));
  const double cs = std::sqrt(1.0 - sn * sn);

  for (int i = 1; i <= n; ++i) {
    if (i == l || i == m) continue;
    const double cli = c(l, i);
    const double cmi = c(m, i);
    c(l, i) = cli * cs - cmi * sn;
    c(m, i) = cli * sn + cmi * cs;
  }
  for (int i = 1; i <= n; ++i) {
    const double eil = e(i, l);
    const double eim = e(i, m);
    e(i, l) = eil * cs - eim * sn;
    e(i, m) = eil * sn + eim * cs;
  }
  const double cll = c(l, l);
  const double cmm = c(m, m);
  const double clm = c(l, m);
  const double w = 2.0 * clm * sn * cs;
  c(l, l) = cll * cs * cs + cmm * sn * sn - w;
  c(m, m) = cll * sn * sn + cmm * cs * cs + w;
  c(l, m) = c(m, l) = (cll - cmm) * sn * cs + clm * (cs * cs - sn * sn);
  // The matrix stays symmetric: rows L and M are mirrored into the columns.
  for (int i = 1; i <= n; ++i) {
    c(i, l) = c(l, i);
    c(i, m) = c(m, i);
  }
}

// One cyclic sweep over the upper triangle; true when anything was rotated.
// An element that is exactly zero needs no rotation.  The threshold only lets
// one through when it has itself fallen to zero (an off-diagonal norm so
// small that its final threshold underflows), and its rotation would then
// divide zero by zero on an equal diagonal pair.
bool sweep(SlotMatrix& c, SlotMatrix& e, int n, double threshold) {
  bool rotated = false;
  for (int m = 2; m <= n; ++m)
    for (int l = 1; l < m; ++l)
      if (std::fabs(c(l, m)) >= threshold && c(l, m) != 0.0) {
        rotate(c, e, n, l, m);
        rotated = true;
      }
  return rotated;
}

}  // namespace

void jacobi_eigen(SlotMatrix& c, SlotMatrix& e, int n) {
  if (n < 2) return;
  const double norm = off_diagonal_norm(c, n);
  if (norm == 0.0) return;  // already diagonal
  const double final_threshold = norm * 1e-8;
  double threshold = norm;
  do {
    threshold /= n;
    while (sweep(c, e, n, threshold)) {
    }
  } while (threshold > final_threshold);
}

}  // namespace tolv
