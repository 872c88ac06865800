// The self-association model as the rest of the engine reaches it one
// value at a time: the reference positions the model is read from, the
// trial evaluation at the scratch point, and GX, the total concentration
// that is its own model value at a position (c = FX(c)).  The passes over
// many points take their values block by block (model/block_model.h).
//
// ERR arguments are set to 1 on failure and never cleared by these routines.
#pragma once

#include <cstdint>

#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// Sets the reference positions, log lines included, unless they are set:
// the first evaluation at a data point does this before check_init.
void ensure_reference_positions(Analysis& a);
// FX - gx_conc at the scratch point, for data set gx_set.
double eval_model_trial(Analysis& a, const ParamVector& P, int32_t& err);
// Total concentration at position X for data set J, starting from C.
double GX(Analysis& a, const ParamVector& P, double x, double c, int32_t& err, int j);
void bracket_root(Analysis& a, const ParamVector& P, double& x1, double& x2, bool& success);
double ZBRENTA(Analysis& a, const ParamVector& P, double x1, double x2, double tol, int32_t& err);

}  // namespace tolv
