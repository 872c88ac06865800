// Character plots of the residuals in the output file, and the deviations
// file's tables.
#pragma once

#include "state/analysis.h"

namespace tolv {

// J = 0: the deviations file's tables (when it is on); J = 1..nds: the
// residual plot of working data set J into the open output file.
void residual_plots(Analysis& a, int j);

}  // namespace tolv
