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

// FX at point IP for param_values, R := (Y - FX) / weight and the point's
// derivative row.  MODELS are the sets' models at param_values, and the
// reference positions must be set (ensure_reference_positions).  A failed
// evaluation shows only in model_error; ROW then keeps what it held.
void point_residual_row(Analysis& a, const SetModels& models, int ip, double& r, DerivativeRow& row);

}  // namespace tolv
