// Solving the fit's symmetric systems by the square-root factorisation
// A = U^T U (U upper triangular), and the small vector helpers it shares.
#pragma once

#include <cstdint>

#include "state/slot_matrix.h"

namespace tolv {

// The right-hand sides cholesky_substitute_group takes at once.
inline constexpr int kSubstituteGroup = 16;

// The factor U and the forward-substitution vector; kept in static storage
// (FitWork) so that A itself is never changed.  group_y and group_z: the
// forward vectors and solutions of a group, element k of right-hand side c
// at [k][c].
struct CholeskyWork {
  SlotMatrix U;
  ParamVector y;
  double group_y[kSlots][kSubstituteGroup];
  double group_z[kSlots][kSubstituteGroup];
};

// Solves A X = B for the leading N x N block of the symmetric A.  X and B
// hold element k at [k - 1].  A pivot of exactly zero sets OK := 0 and leaves
// X unfinished; otherwise OK is left as the caller set it.  A negative pivot
// is taken by its magnitude.
void cholesky_solve(CholeskyWork& work, const SlotMatrix& A, double* x, const double* b, int n,
                    int32_t& ok);

// The two halves of cholesky_solve, for solving one matrix against several
// right-hand sides: the factor of the leading N x N block (N >= 1) into
// WORK, false on a pivot of exactly zero; then the substitutions with it.
// Each solve gives the bits that cholesky_solve gives.
bool cholesky_factor(CholeskyWork& work, const SlotMatrix& A, int n);
void cholesky_substitute(CholeskyWork& work, const SlotMatrix& A, double* x, const double* b, int n);

// cholesky_substitute for COUNT (1..kSubstituteGroup) right-hand sides
// B[c] at once, into X[c], each giving the bits cholesky_substitute gives
// it.  They are interleaved, so the processor has that many independent
// sums to work on instead of waiting on one.  WORK.y is left as
// cholesky_substitute for the last of them leaves it.
void cholesky_substitute_group(CholeskyWork& work, const SlotMatrix& A, double* const* x, const double* const* b,
                               int count, int n);

// cholesky_substitute_group against the unit vectors of columns FIRST ..
// FIRST + COUNT - 1 (1-based): those columns of the inverse of A's leading
// N x N block into X[c], with the bits and the WORK.y that the group gives
// against those vectors, without the caller forming them.
void cholesky_inverse_group(CholeskyWork& work, const SlotMatrix& A, double* const* x, int first, int count, int n);

// The determinant of the 3 x 3 matrix whose columns are X, Y and Z
// (element k of a column at [k - 1]).
double det3(const double* x, const double* y, const double* z);

// Sum of X(k) Y(k) for k = 1..N (element k at [k - 1]); 0 when N <= 0.
double dot_product(int n, const double* x, const double* y);

}  // namespace tolv
