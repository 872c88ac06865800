// The storage a least-squares fit and its confidence-limit search work in,
// sized for the limits once so that a fit allocates nothing.  Vectors over
// fitted parameters are indexed by fitted position, as in FitResults.
#pragma once

#include <cstdint>

#include "fit/cholesky.h"
#include "fit/limit_search_work.h"
#include "fit/line_search.h"
#include "model/derivative_row.h"
#include "state/limits.h"
#include "state/one_based.h"
#include "state/slot_matrix.h"

namespace tolv {

struct FitWork {
  // The best trial met so far, where the fit restarts from.
  double best_variance = 0.0;
  ParamVector best_params;
  LineSearchTable line_search_table;

  // The normal equations at the current values and their solution.
  SlotMatrix info_matrix;
  ParamVector gradient;
  ParamVector dP;
  ParamVector trial;
  CholeskyWork cholesky;

  // Fitted position (1..nvar) of every slot, 0 for a fixed slot; made once
  // per fit so that a point's few derivative entries go straight to their
  // places in info_matrix and the gradient.
  OneBased<int32_t, kSlots> fit_position;
  // The derivative row of the point just evaluated; a point whose
  // evaluation fails contributes the row of the last point that succeeded.
  DerivativeRow row;

  // Storage of the confidence-limit search.
  LimitSearchWork limit_search;
};

}  // namespace tolv
