// The per-data-set speed and concentration factors, and the stored low and
// high limits, exchanged whole (99 entries) with the program.
#pragma once

#include "state/analysis.h"

namespace tolv {

// Stores the factors by working set and logs those of the working sets.  A
// concentration factor of zero or less (or not a number) is refused: its
// logarithm enters the model, so the set keeps its previous factor and
// logarithm, and the output file names the set and the refused value.
void put_scfactors(Analysis& a, const double* sf, const double* cf);
void get_scfactors(const Analysis& a, double* sf, double* cf);

void set_lowhi(Analysis& a, const double* lo, const double* hi);
void get_lowhi(const Analysis& a, double* lo, double* hi);

}  // namespace tolv
