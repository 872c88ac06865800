// What a least-squares fit leaves for its callers and its reports: whether
// it reached its statistics, its variance, degrees of freedom and
// iterations, the fitted slots, and the statistics' matrices.  Matrices and
// vectors over fitted parameters are indexed by fitted position
// a = 1..nvar; ITEMP(a) is the slot of the a-th fitted parameter.  The
// storage the fit works in is FitWork (fit/fit_work.h).
#pragma once

#include <cstdint>

#include "state/limits.h"
#include "state/one_based.h"
#include "state/slot_matrix.h"

namespace tolv {

struct FitResults {
  bool fit_done = false;         // the last fit reached its statistics
  int32_t fit_interrupted = 0;   // -1: interrupted (Escape or an FSTAT refusal)
  int32_t istat = 1;             // choice of F statistic, 1 or 2
  double variance = 0.0;         // at the current values; the fit's own once it ends
  double fit_variance = 0.0;     // the variance the statistics were made with
  double conf_prob = 0.0;
  int32_t nvar = 0;              // fitted parameters
  int32_t NDF = 0;               // degrees of freedom
  OneBased<int32_t, kSlots> ITEMP;  // slots of the fitted parameters, in slot order
  // Iterations the last fit started (restarts included), and how many of
  // them went back to the best point met.
  int32_t iterations = 0;
  int32_t restarts = 0;

  SlotMatrix inv_info_matrix;
  // The correlation matrix; the confidence-limit search turns it into the
  // eigenvalues in place.
  SlotMatrix corr_matrix;
  ParamVector eigenvalues;

  // Passes over the fit range made by trial_variance since start-up, for
  // measuring how much work a fit and its limits take.
  int64_t trial_passes = 0;
};

}  // namespace tolv
