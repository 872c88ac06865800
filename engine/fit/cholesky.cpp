#include "fit/cholesky.h"

#include <cmath>

#include "model/wide_loops.h"

namespace tolv {

double dot_product(int n, const double* x, const double* y) {
  double sum = 0.0;
  for (int k = 0; k < n; ++k) sum += x[k] * y[k];
  return sum;
}

double det3(const double* x, const double* y, const double* z) {
  return x[0] * (y[1] * z[2] - y[2] * z[1]) - y[0] * (x[1] * z[2] - x[2] * z[1]) +
         z[0] * (x[1] * y[2] - x[2] * y[1]);
}

bool cholesky_factor(CholeskyWork& work, const SlotMatrix& A, int n) {
  if (A(1, 1) == 0.0) return false;
  if (n == 1) return true;
  SlotMatrix& U = work.U;
  U(1, 1) = std::sqrt(std::fabs(A(1, 1)));
  for (int j = 2; j <= n; ++j) U(1, j) = A(1, j) / U(1, 1);
  for (int i = 2; i <= n; ++i) {
    // Columns of U hold rows 1..i-1 of the factor contiguously.
    const double* ui = U.column(i);
    const double t = A(i, i) - dot_product(i - 1, ui, ui);
    if (t == 0.0) return false;
    U(i, i) = std::sqrt(std::fabs(t));
    // The rest of row i eight entries at a time: eight independent sums,
    // each in the order dot_product takes it.
    constexpr int G = 8;
    int j = i + 1;
    for (; j + G - 1 <= n; j += G) {
      const double* uj[G];
      for (int c = 0; c < G; ++c) uj[c] = U.column(j + c);
      double sum[G] = {};
      for (int k = 0; k < i - 1; ++k)
        for (int c = 0; c < G; ++c) sum[c] += ui[k] * uj[c][k];
      for (int c = 0; c < G; ++c) U(i, j + c) = (A(i, j + c) - sum[c]) / U(i, i);
    }
    for (; j <= n; ++j) U(i, j) = (A(i, j) - dot_product(i - 1, ui, U.column(j))) / U(i, i);
  }
  return true;
}

void cholesky_substitute(CholeskyWork& work, const SlotMatrix& A, double* x, const double* b, int n) {
  if (n == 1) {
    x[0] = b[0] / A(1, 1);
    return;
  }
  const SlotMatrix& U = work.U;
  double* y = work.y.data();
  y[0] = b[0] / U(1, 1);
  // Reads only the entries of y already solved. All of b is consumed before x is written, so both
  // may be the same array.
  for (int i = 2; i <= n; ++i) y[i - 1] = (b[i - 1] - dot_product(i - 1, U.column(i), y)) / U(i, i);
  x[n - 1] = y[n - 1] / U(n, n);
  for (int i = n - 1; i >= 1; --i) {
    double sum = 0.0;
    // This runs along a row of U, which is not contiguous, so dot_product cannot be used.
    for (int k = i + 1; k <= n; ++k) sum += U(i, k) * x[k - 1];
    x[i - 1] = (y[i - 1] - sum) / U(i, i);
  }
}

namespace {

// The group's substitutions once WORK.group_y holds its right-hand sides,
// element k of side c at [k][c], the lanes past COUNT zero; for N >= 2.
// Its loops run across the group, each lane a sum of its own, so each
// instruction set's copy gives the same bits (see wide_loops.h).
TOLV_INLINED_INTO_WIDE_LOOPS void substitute_loaded_group(CholeskyWork& work, double* const* x, int count, int n) {
  constexpr int G = kSubstituteGroup;
  const SlotMatrix& U = work.U;
  // y holds the right-hand sides until each element's forward value
  // replaces it.
  auto& y = work.group_y;
  auto& z = work.group_z;
  for (int c = 0; c < G; ++c) y[0][c] = y[0][c] / U(1, 1);
  for (int i = 2; i <= n; ++i) {
    const double* u = U.column(i);
    double sum[G] = {};
    for (int k = 0; k < i - 1; ++k)
      for (int c = 0; c < G; ++c) sum[c] += u[k] * y[k][c];
    for (int c = 0; c < G; ++c) y[i - 1][c] = (y[i - 1][c] - sum[c]) / U(i, i);
  }
  for (int k = 0; k < n; ++k) work.y(k + 1) = y[k][count - 1];
  for (int c = 0; c < G; ++c) z[n - 1][c] = y[n - 1][c] / U(n, n);
  for (int i = n - 1; i >= 1; --i) {
    double sum[G] = {};
    for (int k = i + 1; k <= n; ++k) {
      const double u = U(i, k);
      for (int c = 0; c < G; ++c) sum[c] += u * z[k - 1][c];
    }
    for (int c = 0; c < G; ++c) z[i - 1][c] = (y[i - 1][c] - sum[c]) / U(i, i);
  }
  for (int c = 0; c < count; ++c)
    for (int k = 0; k < n; ++k) x[c][k] = z[k][c];
}

}  // namespace

TOLV_WIDE_LOOPS void cholesky_substitute_group(CholeskyWork& work, const SlotMatrix& A, double* const* x,
                                               const double* const* b, int count, int n) {
  constexpr int G = kSubstituteGroup;
  if (n == 1) {
    for (int c = 0; c < count; ++c) x[c][0] = b[c][0] / A(1, 1);
    return;
  }
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < G; ++c) work.group_y[k][c] = c < count ? b[c][k] : 0.0;
  substitute_loaded_group(work, x, count, n);
}

TOLV_WIDE_LOOPS void cholesky_inverse_group(CholeskyWork& work, const SlotMatrix& A, double* const* x, int first,
                                            int count, int n) {
  constexpr int G = kSubstituteGroup;
  // Side c is the unit vector of column FIRST + c: its one at element
  // FIRST + c - 1.
  if (n == 1) {
    for (int c = 0; c < count; ++c) x[c][0] = (first + c == 1 ? 1.0 : 0.0) / A(1, 1);
    return;
  }
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < G; ++c) work.group_y[k][c] = c < count && k == first + c - 1 ? 1.0 : 0.0;
  substitute_loaded_group(work, x, count, n);
}

void cholesky_solve(CholeskyWork& work, const SlotMatrix& A, double* x, const double* b, int n,
                    int32_t& ok) {
  // An empty system leaves both x and ok untouched.
  if (n <= 0) return;
  if (!cholesky_factor(work, A, n)) {
    ok = 0;
    return;
  }
  cholesky_substitute(work, A, x, b, n);
}

}  // namespace tolv
