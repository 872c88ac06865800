// Square work matrices over the parameter slots: 400 rows per column,
// indexed (row, column) from 1, stored column after column.
#pragma once

#include <array>
#include <cstddef>

#include "state/limits.h"
#include "state/one_based.h"

namespace tolv {

using ParamVector = OneBased<double, kSlots>;
using SlotFlags = OneBased<int32_t, kSlots>;

struct SlotMatrix {
  std::array<double, static_cast<std::size_t>(kSlots) * kSlots> cells{};

  double& operator()(int row, int col) { return cells[index(row, col)]; }
  double operator()(int row, int col) const { return cells[index(row, col)]; }
  // Column COL as a contiguous array (rows 1..400 at [0..399]).
  double* column(int col) { return &cells[index(1, col)]; }
  const double* column(int col) const { return &cells[index(1, col)]; }

  static std::size_t index(int row, int col) {
    return static_cast<std::size_t>(col - 1) * kSlots + static_cast<std::size_t>(row - 1);
  }
};

}  // namespace tolv
