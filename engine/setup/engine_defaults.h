// The analysis's sizes and start-up defaults, set once per run by init_iount
// (the sizes again by init_model).
#pragma once

#include "state/analysis.h"

namespace tolv {

// The layout sizes: 50 data sets, 6 rows per set, 6 general parameters,
// 306 slots in use.
void set_limits(Analysis& a);
// Factors, reference positions, common constants and the model's constants.
void init_tables(Analysis& a);
// Option flags, the fit range start, and the names and start values of the
// 306 parameter slots.  The confidence-limit planes and the fit flags are
// left as they are.
void init_params(Analysis& a);

// The name of row K (1..6) of data set J (1..50), or of general parameter G
// (1..6), blank-padded to nine characters.
ParamName row_param_name(int k, int j);
ParamName general_param_name(int g);

// Start values of the association constants: the single-precision value of
// -9999.99, so a constant that was never fitted is plainly marked.
inline constexpr double kUnsetLnK = static_cast<double>(-9999.99f);

}  // namespace tolv
