// Eigen-decomposition of a symmetric matrix by cyclic Jacobi rotations with a
// falling threshold, in place.
#pragma once

#include "state/slot_matrix.h"

namespace tolv {

// Diagonalises the leading N x N block of C (symmetric): on return C(k, k) is
// eigenvalue k and column k of E, rotated together with C, its eigenvector.
// E must hold the identity (or the basis to rotate) on entry.  A block whose
// off-diagonal elements are all exactly zero is already diagonal and is left
// as it is, with E unchanged.
void jacobi_eigen(SlotMatrix& c, SlotMatrix& e, int n);

}  // namespace tolv
