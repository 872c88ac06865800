// The entries of a derivative row that belong to fitted parameters, with
// their fitted positions: what one point adds to the normal equations.
#pragma once

#include <array>
#include <cstdint>

#include "model/derivative_row.h"
#include "state/limits.h"
#include "state/one_based.h"

namespace tolv {

// In increasing order of position.  The order of a row's entries changes no
// sum: each sum of the gradient and the information matrix takes its own
// products, in point order.
struct FittedEntries {
  int m = 0;
  std::array<int, DerivativeRow::kMaxEntries> entry{};
  std::array<int, DerivativeRow::kMaxEntries> pos{};
};

// The fitted entries of ROW; FIT_POSITION gives every slot's fitted position
// (1..nvar), 0 for a fixed slot.
inline FittedEntries fitted_entries(const DerivativeRow& row, const OneBased<int32_t, kSlots>& fit_position) {
  FittedEntries f;
  for (int e = 0; e < row.count; ++e) {
    const int p = fit_position(row.slot[e]);
    if (p == 0) continue;
    int at = f.m++;
    for (; at > 0 && f.pos[at - 1] > p; --at) {
      f.entry[at] = f.entry[at - 1];
      f.pos[at] = f.pos[at - 1];
    }
    f.entry[at] = e;
    f.pos[at] = p;
  }
  return f;
}

}  // namespace tolv
