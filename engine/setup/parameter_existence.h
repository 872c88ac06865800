// Which parameter slots exist in the current analysis (IXFER): the rows of
// the working data sets, one slot per common association constant or one per
// data set for a separate one, and the general parameters.
#pragma once

#include "state/analysis.h"

namespace tolv {

// Rebuilds IXFER from nds and same_k; with full output, lists the first 306
// slots in the output file (opened and closed here).
void set_ixfer(Analysis& a);

}  // namespace tolv
