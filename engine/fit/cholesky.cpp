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
    // The rest of row i four entries at a time: four independent sums, each
    // in the order dot_product takes it.
    int j = i + 1;
    for (; j + 3 <= n; j += 4) {
      const double* uj[4] = {U.column(j), U.column(j + 1), U.column(j + 2), U.column(j + 3)};
      double sum[4] = {0.0, 0.0, 0.0, 0.0};
      for (int k = 0; k < i - 1; ++k)
        for (int c = 0; c < 4; ++c) sum[c] += ui[k] * uj[c][k];
      for (int c = 0; c < 4; ++c) U(i, j + c) = (A(i, j + c) - sum[c]) / U(i, i);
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
  for (int i = 2; i <= n; ++i) y[i - 1] = (b[i - 1] - dot_product(i - 1, U.column(i), y)) / U(i, i);
  x[n - 1] = y[n - 1] / U(n, n);
  for (int i = n - 1; i >= 1; --i) {
    double sum = 0.0;
    for (int k = i + 1; k <= n; ++k) sum += U(i, k) * x[k - 1];
    x[i - 1] = (y[i - 1] - sum) / U(i, i);
  }
}

void cholesky_substitute_four(const CholeskyWork& work, const SlotMatrix& A, double* const x[4],
                              const double* const b[4], int n) {
  if (n == 1) {
    for (int c = 0; c < 4; ++c) x[c][0] = b[c][0] / A(1, 1);
    return;
  }
  const SlotMatrix& U = work.U;
  // y[k][c]: element k of column c's forward vector.
  static thread_local double y[kSlots][4];
  for (int c = 0; c < 4; ++c) y[0][c] = b[c][0] / U(1, 1);
  for (int i = 2; i <= n; ++i) {
    const double* u = U.column(i);
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < i - 1; ++k)
      for (int c = 0; c < 4; ++c) sum[c] += u[k] * y[k][c];
    for (int c = 0; c < 4; ++c) y[i - 1][c] = (b[c][i - 1] - sum[c]) / U(i, i);
  }
  for (int c = 0; c < 4; ++c) x[c][n - 1] = y[n - 1][c] / U(n, n);
  for (int i = n - 1; i >= 1; --i) {
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = i + 1; k <= n; ++k) {
      const double u = U(i, k);
      for (int c = 0; c < 4; ++c) sum[c] += u * x[c][k - 1];
    }
    for (int c = 0; c < 4; ++c) x[c][i - 1] = (y[i - 1][c] - sum[c]) / U(i, i);
  }
}

void cholesky_solve(CholeskyWork& work, const SlotMatrix& A, double* x, const double* b, int n,
                    int32_t& ok) {
  if (n <= 0) return;
  if (!cholesky_factor(work, A, n)) {
    ok = 0;
    return;
  }
  cholesky_substitute(work, A, x, b, n);
}

}  // namespace tolv
