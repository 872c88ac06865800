// Results and working storage of the least-squares fit, its statistics and
// the confidence-limit search.  Sized for the limits once; a fit allocates
// nothing.  Matrices and vectors over fitted parameters are indexed by fitted
// position a = 1..nvar; ITEMP(a) is the slot of the a-th fitted parameter.
#pragma once

#include <cstdint>

#include "state/limits.h"
#include "state/one_based.h"
#include "state/slot_matrix.h"
#include "fit/cholesky.h"
#include "model/derivative_row.h"
#include "fit/limit_search_work.h"

namespace tolv {

struct LineSearchTable {
  OneBased<double, 4> step;
  OneBased<double, 4> variance;
  int32_t count = 0;
};

struct FitResults {
  bool fit_done = false;         // the last fit reached its statistics
  int32_t fit_interrupted = 0;   // -1: interrupted (Escape or an FSTAT refusal)
  int32_t istat = 1;             // choice of F statistic, 1 or 2
  double variance = 0.0;
  double fit_variance = 0.0;
  double conf_prob = 0.0;
  int32_t nvar = 0;              // fitted parameters
  int32_t NDF = 0;               // degrees of freedom
  OneBased<int32_t, kSlots> ITEMP;  // slots of the fitted parameters, in slot order
  double best_variance = 0.0;
  ParamVector best_params;
  LineSearchTable line_search_table;

  SlotMatrix info_matrix;
  SlotMatrix inv_info_matrix;
  SlotMatrix corr_matrix;
  ParamVector eigenvalues;
  ParamVector gradient;
  ParamVector dP;
  ParamVector trial;

  // Fitted position (1..nvar) of every slot, 0 for a fixed slot; made once
  // per fit so that a point's few derivative entries go straight to their
  // places in info_matrix and the gradient.
  OneBased<int32_t, kSlots> fit_position;
  // The derivative row of the point just evaluated; a point whose
  // evaluation fails contributes the row of the last point that succeeded.
  DerivativeRow row;
  CholeskyWork cholesky;
  // Iterations the last fit started (restarts included), and how many of
  // them went back to the best point met.
  int32_t iterations = 0;
  int32_t restarts = 0;

  // Storage of the confidence-limit search.
  LimitSearchWork limit_search;
  // Passes over the fit range made by trial_variance since start-up, for
  // measuring how much work a fit and its limits take.
  int64_t trial_passes = 0;
};

}  // namespace tolv
