// Confidence limits of the fitted parameters from the F-statistic boundary
// of the joint confidence region.
#pragma once

#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// Fills param_low / param_high of the fitted slots; S is the F-statistic
// factor.  Works in place in a.fit.corr_matrix.
void calc_errorbars(Analysis& a, const OneBased<int32_t, kSlots>& itemp, int maxp,
                    const OneBased<ParamName, kSlots>& names, const SlotFlags& vary, double s);

}  // namespace tolv
