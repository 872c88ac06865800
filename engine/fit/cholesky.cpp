/*
 * Factors a symmetric matrix into work.U row by row, then solves by forward substitution into
 * work.y and back substitution into x. A substitution relies on the last successful factorisation
 * for the same A and n, and the next one overwrites it.
 */
#include "fit/cholesky.h"

#include <cmath>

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
  // U is not written for n = 1; cholesky_substitute divides by A(1, 1) itself.
  if (n == 1) return true;
  SlotMatrix& U = work.U;
  U(1, 1) = std::sqrt(std::fabs(A(1, 1)));
  for (int j = 2; j <= n; ++j) U(1, j) = A(1, j) / U(1, 1);
  for (int i = 2; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      // Columns of U hold rows 1..i-1 of the factor contiguously.
      const double t = A(i, j) - dot_product(i - 1, U.column(i), U.column(j));
      if (j == i) {
        if (t == 0.0) return false;
        U(i, i) = std::sqrt(std::fabs(t));
      } else {
        U(i, j) = t / U(i, i);
      }
    }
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
