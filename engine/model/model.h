// The self-association model: the concentration FX at a point, its analytic
// derivatives, the weighted residual, and GX, the total concentration that is
// its own model value at a position (c = FX(c)).
//
// ERR arguments are set to 1 on failure and never cleared by these routines.
#pragma once

#include <cstdint>

#include "model/derivative_row.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// Sets the reference positions, log lines included, unless they are set:
// the first evaluation at a data point does this before check_init.
void ensure_reference_positions(Analysis& a);
// FX at point IP (1-based), for the point's working data set.
double eval_model(Analysis& a, const ParamVector& P, int32_t& err, int ip);
// FX - gx_conc at the scratch point, for data set gx_set.
double eval_model_trial(Analysis& a, const ParamVector& P, int32_t& err);
// 1: DROW holds dFX/dP for point IP (call right after eval_model for the same
// point and P); 0: failure (err := 1); -1: no analytic derivatives.
int eval_model_derivs(Analysis& a, const ParamVector& P, int32_t& err, int ip, ParamVector& drow);
// The same entries in compact form: 1 when ROW was filled; 0 on failure
// (err := 1, ROW untouched); -1 without analytic derivatives.
int eval_model_derivs_row(Analysis& a, const ParamVector& P, int32_t& err, int ip, DerivativeRow& row);
// Total concentration at position X for data set J, starting from C.
double GX(Analysis& a, const ParamVector& P, double x, double c, int32_t& err, int j);
void bracket_root(Analysis& a, const ParamVector& P, double& x1, double& x2, bool& success);
double ZBRENTA(Analysis& a, const ParamVector& P, double x1, double x2, double tol, int32_t& err);
// R := (Y - FX) / weight of point IP.
void point_residual(Analysis& a, int ip, const ParamVector& P, double& r, int32_t& err);
// FX and dFX/dP at point IP for param_values; R := (Y - FX) / weight.
void point_residual_derivs(Analysis& a, const SlotFlags& vary, double& r, ParamVector& drow, int ip);

}  // namespace tolv
