// The running sums of the normal equations: the gradient and the upper
// triangle of the information matrix (by fitted position) that one point's
// fitted entries add to, and the sum of the squared residuals.  Consecutive
// points of one data set add to the same sums, so these are held here while
// the positions stay the same and put back when they change: the same
// additions in the same order, without a trip through memory for every
// point.
#pragma once

#include <array>

#include "fit/block_columns.h"
#include "fit/block_products.h"
#include "fit/fitted_entries.h"
#include "model/derivative_row.h"
#include "state/slot_matrix.h"

namespace tolv {

class RunningSums {
 public:
  // The sums go to GRADIENT and the upper triangle of INFO.
  RunningSums(ParamVector& gradient, SlotMatrix& info) : gradient_out_(gradient), info_out_(info) {}
  ~RunningSums() { put_back(); }
  RunningSums(const RunningSums&) = delete;
  RunningSums& operator=(const RunningSums&) = delete;

  // Adds one point's products: its M fitted entries D at positions POS, with
  // residual R, and R's square.
  void add(const int* pos, const double* d, int m, double r) {
    squares_ += r * r;
    if (!same_positions(pos, m)) take(pos, m);
    for (int p = 0; p < m; ++p) {
      gradient_[p] += r * d[p];
      for (int q = 0; q < m; ++q) {
        if (pos[q] < pos[p]) continue;
        info_[p][q] += d[p] * d[q];
      }
    }
  }

  // Adds the products of COUNT points whose fitted entries ENTRIES are in
  // COLUMNS (column t holding entry t of ENTRIES), with residuals R: the
  // same additions, in the same order, as add for each point in turn.
  void add_columns(const FittedEntries& entries, const BlockColumns& columns, const double* r, int count) {
    if (entries.m >= 1 && entries.m <= kMaxVectorEntries) {
      if (!same_positions(entries.pos.data(), entries.m)) take(entries.pos.data(), entries.m);
      add_block_products(products_kernel_, entries.m, columns, r, count, gradient_, info_, squares_);
      return;
    }
    std::array<double, kMax> d;
    for (int k = 0; k < count; ++k) {
      for (int t = 0; t < entries.m; ++t) d[t] = columns.value[static_cast<std::size_t>(t)][static_cast<std::size_t>(k)];
      add(entries.pos.data(), d.data(), entries.m, r[k]);
    }
  }

  // Writes the sums held back to the gradient and the information matrix.
  void put_back();

  // The sum of the squares of every residual added so far, in point order.
  double squares() const { return squares_; }

 private:
  // A plain loop: these lists are a few entries long.
  bool same_positions(const int* pos, int m) const {
    if (m != m_) return false;
    for (int p = 0; p < m; ++p)
      if (pos[p] != pos_[p]) return false;
    return true;
  }

  // Puts back the sums held and holds those at the M positions POS.
  void take(const int* pos, int m);

  static constexpr int kMax = DerivativeRow::kMaxEntries;
  ParamVector& gradient_out_;
  SlotMatrix& info_out_;
  int m_ = 0;
  std::array<int, kMax> pos_{};
  double squares_ = 0.0;
  HeldGradient gradient_{};
  HeldInfo info_{};
  const ProductsKernel products_kernel_ = chosen_products_kernel();
};

}  // namespace tolv
