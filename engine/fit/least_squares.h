// The least-squares fit and the helpers the confidence-limit search shares
// with it.
#pragma once

#include <cstdint>

#include "fit/trial_pass.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// Fits the slots marked in VARY to the points of the fit range (see
// least_squares.cpp); MAXP is the number of slots scanned (306).
void parvx(Analysis& a, const OneBased<ParamName, kSlots>& names, const SlotFlags& vary,
           double prob, double dvar, int maxp, bool first, bool errbars);

// OUT(k) := param_values(k), plus S * DP(a) on the a-th fitted slot.  DP is
// indexed by fitted position (1..nvar).  OUT may be param_values itself.
void trial_params(Analysis& a, const ParamVector& dp, double s, ParamVector& out, int maxp,
                  const SlotFlags& vary);
// The variance at PT over the fit range, or -1 when the trial fails; keeps
// the best trial in best_variance / best_params.
double trial_variance(Analysis& a, const SlotFlags& vary, const ParamVector& pt, int nvar);

// The pass of trial_variance at PT, without its bookkeeping (take_trial).
PassOutcome trial_pass(Analysis& a, const ParamVector& pt);

// Escape-key poll of the fit and the confidence-limit search.
bool escape_pressed();

}  // namespace tolv
