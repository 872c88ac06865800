// The model point by point, as the tests' reference for the engine's passes
// over blocks of points: FX at one point with the model's working values
// written as the evaluation forms them, its derivative row, and the weighted
// residual.  Built on the engine's one-point model (model_sum) and one-point
// row (fill_derivative_row), one point at a time in the plainest order.
//
// ERR arguments are set to 1 on failure and never cleared.
#pragma once

#include <cstdint>

#include "model/derivative_row.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv::test {

// FX at point IP (1-based), for the point's working data set; sets the
// reference positions first unless they are set.
double eval_model(Analysis& a, const ParamVector& P, int32_t& err, int ip);
// 1: DROW holds dFX/dP for point IP (call right after eval_model for the same
// point and P); 0: failure (err := 1, DROW untouched); -1: no analytic
// derivatives.
int eval_model_derivs(Analysis& a, const ParamVector& P, int32_t& err, int ip, ParamVector& drow);
// The same entries in compact form, with the same returns.
int eval_model_derivs_row(Analysis& a, const ParamVector& P, int32_t& err, int ip, DerivativeRow& row);
// R := (Y - FX) / weight of point IP.
void point_residual(Analysis& a, int ip, const ParamVector& P, double& r, int32_t& err);
// FX and dFX/dP at point IP for param_values; R := (Y - FX) / weight.  A
// failed point leaves DROW as it was, as the fit's pass adds the last row
// that succeeded.
void point_residual_derivs(Analysis& a, const SlotFlags& vary, double& r, ParamVector& drow, int ip);

}  // namespace tolv::test
