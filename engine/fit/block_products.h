// The products of a block of points added to the held sums of the normal
// equations (see running_sums.h), with the sums in vector registers.
//
// Every sum still takes its own products in point order, so the bits are
// those of adding point by point: a vector lane holds one sum, and the
// lanes of a register are different sums, never parts of one.  Point k adds
// d_p * (d_q, d_q+1, ...) to row p of the information matrix and
// r_k * (d_0, d_1, ...) to the gradient; the lanes of a row below its
// diagonal are formed and thrown away.  The four-lane kernel is chosen at
// run time where the processor has AVX2; the baseline one (two lanes) runs
// everywhere and gives the same bits.  Eight lanes would gain nothing: each
// sum waits on its own last addition, once per point, whatever the width.
#pragma once

#include <array>

#include "fit/block_columns.h"
#include "model/derivative_row.h"

namespace tolv {

enum class ProductsKernel {
  Baseline,  // two lanes, the instruction set every x86-64 processor has
  Avx2,      // four lanes
};

// The kernel add_block_products uses on this machine: the four-lane one
// where the processor (and the operating system) can run AVX2.
ProductsKernel chosen_products_kernel();

// The most fitted entries a point may have for the vector kernels; rows
// with more are added point by point.
inline constexpr int kMaxVectorEntries = 8;

using HeldGradient = std::array<double, DerivativeRow::kMaxEntries>;
using HeldInfo = std::array<std::array<double, DerivativeRow::kMaxEntries>, DerivativeRow::kMaxEntries>;

// Adds, with KERNEL, the products of COUNT points (1..kFitBlock) whose M
// fitted entries (1..kMaxVectorEntries, in increasing order of position)
// are in COLUMNS, with residuals R, to the held sums: GRADIENT[p] and
// INFO[p][q] for q >= p; and the residuals' squares to SQUARES, in point
// order too (one more sum that waits on nothing else).
void add_block_products(ProductsKernel kernel, int m, const BlockColumns& columns, const double* r, int count,
                        HeldGradient& gradient, HeldInfo& info, double& squares);

}  // namespace tolv
