// The fit's blocks in the output file and its lines in the fit log: the new
// fit header, the iteration progress, the variance block, the matrices, the
// final table, and the texts of every way a fit can end.  Each routine opens
// the output file itself, which nests inside the open that setfit holds.
#pragma once

#include "state/analysis.h"

namespace tolv {

using SlotNames = OneBased<ParamName, kSlots>;

// Header of a fit: banner, stamp, file names and the start values.
void new_fit_header(Analysis& a);
// With full output the fit flags; then the probability and the tolerance.
void fit_control_lines(Analysis& a, double prob, double dvar);
// Values and confidence limits of every existing slot, to file and fit log.
void fitted_params_table(Analysis& a);

// The variance and the fitted values of one iteration, in the fit log.
void progress_lines(Analysis& a, double variance);
void variance_block(Analysis& a, double variance, int ndf, double sum_of_squares, double sd);
// The inverse of the information matrix and the correlation matrix as lower
// triangles, one row per fitted parameter.
void matrices_block(Analysis& a, const SlotNames& names);
void did_not_converge_block(Analysis& a);
void convergence_assumed_block(Analysis& a, double dvar);
// The F-statistic factor chosen for the confidence limits (fit log).
void statistic_line(Analysis& a, int istat, double s);
void residual_plots_heading(Analysis& a, int j);

void too_many_iterations(Analysis& a);
void bad_inversion(Analysis& a, const SlotNames& names);
void ill_conditioned(Analysis& a);
void fit_interrupted_by_escape(Analysis& a);
void could_not_invert(Analysis& a);

// Full-output diagnostics.
void itemp_line(Analysis& a, int nvar, int slot);
void variance_line(Analysis& a, double variance);

}  // namespace tolv
