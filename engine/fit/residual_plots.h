// How the weighted residuals of a fit are spread: character plots in the
// output file and, while deviation saving is on, tables in the deviations
// file.
#pragma once

#include "state/analysis.h"

namespace tolv {

// J = 0: the residuals of every point of the fit range against the
// concentration; J = 1..nds: those of working data set J against XI.  The
// character plot goes to the output file (which the fit holds open), the
// table to the deviations file when it is on.
void residual_plots(Analysis& a, int j);

}  // namespace tolv
