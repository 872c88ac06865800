// The derivative entries of a block of points that the fit picks, held
// entry by entry so that the sums run down each entry's column.
#pragma once

#include <array>

#include "model/block_model.h"
#include "model/derivative_row.h"

namespace tolv {

// Points the fit's pass evaluates together.
inline constexpr int kFitBlock = kModelBlock;

// The entries of a row (by position 0..11) that the fit reads.
struct RowPicks {
  int count = 0;
  std::array<int, DerivativeRow::kMaxEntries> entry{};
};

// The picked entries of the rows of a block: value[t][k] is entry
// PICKS.entry[t] of the block's point k.
struct BlockColumns {
  std::array<std::array<double, kFitBlock>, DerivativeRow::kMaxEntries> value;
};

}  // namespace tolv
