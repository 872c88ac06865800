// Model evaluation with the derivative row in compact form (DerivativeRow),
// for the fit's pass over all points.
#pragma once

#include <array>
#include <cstdint>

#include "model/block_model.h"
#include "model/derivative_row.h"
#include "model/model_exponents.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// The entries of dFX/dP for point IP, from the evaluation just made by
// eval_model at the same P.  Returns 1 when ROW was filled; 0 on failure
// (err := 1, ROW untouched); -1 without analytic derivatives.
int eval_model_derivs_row(Analysis& a, const ParamVector& P, int32_t& err, int ip,
                          DerivativeRow& row);

// Points the fit's pass evaluates together.
inline constexpr int kResidualBlock = kModelBlock;

// What point_residual_derivs gives, in compact rows, for the COUNT (at most
// kResidualBlock) consecutive points from FIRST, all of working set J with
// model M at param_values, each step of the model taken over the whole
// block: R[k] the residual, FRESH[k] whether ROWS[k] holds the point's row
// (false where its evaluation failed, where the row is left as it was).
// The model's working values are not written; see leave_model_work_as_after.
void residual_rows_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                         double* r, bool* fresh, DerivativeRow* rows);

// The entries of a row (by position 0..11) that the fit reads.
struct RowPicks {
  int count = 0;
  std::array<int, DerivativeRow::kMaxEntries> entry{};
};

// The slots of the rows of working set J; the same at every point.
void derivative_row_slots(const Analysis& a, int j, DerivativeRow& row);

// The picked entries of the rows of a block, entry by entry: value[t][k] is
// entry PICKS.entry[t] of point FIRST + k.
struct BlockColumns {
  std::array<std::array<double, kResidualBlock>, DerivativeRow::kMaxEntries> value;
};

// residual_rows_block for a block in which every point has its row, with
// only the picked entries, in columns, and the whole row of the last point
// in LAST.  False, with nothing filled, when some point has no row (its
// evaluation failed, or there are no analytic derivatives): then the block
// takes residual_rows_block.  Each value is formed as in the row.
bool residual_columns_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                            const RowPicks& picks, double* r, BlockColumns& columns, DerivativeRow& last);

}  // namespace tolv
