// setfit's steps: the fit proper with its header and progress lines (FIRST),
// or the quiet refit with the final table; the output file stays open for
// the whole call.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

// PROB 0 becomes 95 and DVAR 0 becomes 1e-5 (both written back).  Returns
// 1 when the call was interrupted (Escape, or a refused F statistic that
// no confidence-limit search cleared), else 0.
int32_t run_setfit(Analysis& a, double& prob, double& dvar, bool first, bool errbars);

}  // namespace tolv
