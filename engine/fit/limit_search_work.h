// Working storage of the confidence-limit search, sized for all slots once
// so that the search allocates nothing.
#pragma once

#include <array>

#include "fit/base_pass.h"
#include "state/limits.h"
#include "state/slot_matrix.h"

namespace tolv {

struct LimitSearchWork {
  // Column k: the eigenvector of eigenvalue k of the correlation matrix.
  SlotMatrix eigenvectors;
  // Column k: per fitted parameter, the step along eigen-direction k that
  // reaches the boundary of the linearised confidence region.
  SlotMatrix axis_steps;
  // Variance ratios at P + T_k and P - T_k.
  ParamVector ratio_plus;
  ParamVector ratio_minus;
  // One trial vector per search side, so each side keeps its last trial.
  ParamVector trial_first;
  ParamVector trial_second;
  // The pass at the fitted parameters, from which the searches along one
  // data set's own parameters take every other set's points.
  BasePass base;
};

}  // namespace tolv
