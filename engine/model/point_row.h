// Model evaluation with the derivative row in compact form (DerivativeRow),
// for the fit's pass over all points.
#pragma once

#include <cstdint>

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
inline constexpr int kResidualBlock = 64;

// What point_residual_derivs gives, in compact rows, for the COUNT (at most
// kResidualBlock) consecutive points from FIRST, all of working set J with
// model M at param_values, each step of the model taken over the whole
// block: R[k] the residual, FRESH[k] whether ROWS[k] holds the point's row
// (false where its evaluation failed, where the row is left as it was).
// The model's working values are not written; see leave_model_work_as_after.
void residual_rows_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                         double* r, bool* fresh, DerivativeRow* rows);

}  // namespace tolv
