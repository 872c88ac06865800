// The divisor that turns a sigma into a molecular weight.
#pragma once

#include "state/analysis.h"

namespace tolv {

// Takes F as the new divisor and logs it.  Zero, a negative or a non-finite
// F would fill the moments file with infinities or signs flipped at random,
// so it is refused: the previous divisor stays and the output file names the
// refused value.
void change_sig2mw(Analysis& a, double f);

}  // namespace tolv
