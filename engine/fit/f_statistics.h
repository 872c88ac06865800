// Quantiles of the F distribution for the confidence limits.
#pragma once

#include "state/analysis.h"

namespace tolv {

// F(n, m, 1 - P), 0.5 < P < 1; 0 after an argument error (which is written to
// the open output file and sets fit_interrupted).
double FSTAT(Analysis& a, int n, int m, double p);

}  // namespace tolv
