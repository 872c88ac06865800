// The start of an analysis on the loaded data, and the choice between common
// and separate association constants.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

// Fit range over all points, run header, slot existence, model banner, the
// plot list of all 50 data sets, and no parameter marked for fitting.
void parvex4_5(Analysis& a);
// FLAGS(m) non-zero: Ln K(m+1) common to all data sets.  Clears every fit
// flag, logs the choice and rebuilds the slot existence.
void select_k(Analysis& a, const int32_t flags[4]);

}  // namespace tolv
