// The fit's pass over the fit range, one block at a time: the residuals of
// a block of one data set's points at param_values, and each point's fitted
// derivative entries added to the running sums of the normal equations.
//
// Two evaluators do this, because a point whose evaluation fails (an
// exponent over the limit, or no analytic derivatives) still adds a row to
// the sums: the row of the last point that succeeded, which may lie in an
// earlier block.  That reuse ties each point to the ones before it, so:
//  - the plain block, where every point has its own row, forms only the
//    picked entries, column by column, and the sums take the whole block at
//    once: the fast path, and almost every block;
//  - the general block forms whole rows and marks the points that have one;
//    its points are then added one by one, a failed point adding the last
//    row that succeeded.
// FitBlocks::add_block makes the choice between them.  Both give each point
// the same residual and the sums the same additions in the same order.
#pragma once

#include <array>

#include "fit/block_columns.h"
#include "fit/fitted_entries.h"
#include "fit/running_sums.h"
#include "model/derivative_row.h"
#include "model/model_exponents.h"
#include "state/analysis.h"

namespace tolv {

// The plain block: for the COUNT (1..kFitBlock) points from FIRST, all of
// working set J with model M at param_values, R[k] the residual, only the
// picked entries of each row in COLUMNS and the whole row of the last point
// in LAST.  False, with nothing filled, when some point has no row of its
// own.  Each value is formed as in the point's row.
bool evaluate_plain_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                          const RowPicks& picks, double* r, BlockColumns& columns, DerivativeRow& last);

// The general block, for the same points: R[k] the residual, FRESH[k]
// whether ROWS[k] holds the point's row (false where its evaluation failed
// or there are no analytic derivatives; that row is left as it was).
void evaluate_general_block(const Analysis& a, const SetModel& m, int j, int first, int count, double* r,
                            bool* fresh, DerivativeRow* rows);

// The blocks of one pass in point order.  Neither evaluator writes the
// model's working values; see leave_model_work_as_after.
class FitBlocks {
 public:
  // MODELS at param_values; FIT_POSITION as for fitted_entries; LAST_ROW the
  // row of the last point that succeeded, kept from block to block.
  FitBlocks(const Analysis& a, const SetModels& models, const OneBased<int32_t, kSlots>& fit_position,
            DerivativeRow& last_row, RunningSums& sums)
      : a_(a), models_(models), fit_position_(fit_position), last_row_(last_row), sums_(sums) {}

  // The block that starts at FIRST (no point beyond LAST): the residuals of
  // its points into R, their products added to the sums.  Returns the
  // block's point count.  A point of no working set is a block of its own
  // that fails, with FX = 0.
  int add_block(int first, int last, double* r);

 private:
  bool add_plain_block(int j, int first, int count, double* r);
  void add_general_block(int count, double* r);
  void take_set(int j);

  const Analysis& a_;
  const SetModels& models_;
  const OneBased<int32_t, kSlots>& fit_position_;
  DerivativeRow& last_row_;
  RunningSums& sums_;

  // The fitted entries of the rows of the set in hand, by position.
  int entries_set_ = 0;
  FittedEntries set_entries_;
  RowPicks picks_;

  BlockColumns columns_;
  std::array<bool, kFitBlock> fresh_;
  std::array<DerivativeRow, kFitBlock> rows_;
};

}  // namespace tolv
