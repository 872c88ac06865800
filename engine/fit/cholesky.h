// Solving the fit's symmetric systems by the square-root factorisation
// A = U^T U (U upper triangular), and the small vector helpers it shares.
#pragma once

#include <cstdint>

#include "state/slot_matrix.h"

namespace tolv {

// The factor U and the forward-substitution vector; kept in static storage
// (FitWork) so that A itself is never changed.
struct CholeskyWork {
  SlotMatrix U;
  ParamVector y;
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

// cholesky_substitute for four right-hand sides B[0..3] at once, into
// X[0..3], each giving the bits cholesky_substitute gives it.  The four are
// interleaved, so the processor has four independent sums to work on
// instead of waiting on one.  WORK.y is left as it was.
void cholesky_substitute_four(const CholeskyWork& work, const SlotMatrix& A, double* const x[4],
                              const double* const b[4], int n);

// The determinant of the 3 x 3 matrix whose columns are X, Y and Z
// (element k of a column at [k - 1]).
double det3(const double* x, const double* y, const double* z);

// Sum of X(k) Y(k) for k = 1..N (element k at [k - 1]); 0 when N <= 0.
double dot_product(int n, const double* x, const double* y);

}  // namespace tolv
