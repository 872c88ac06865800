/*
 * Replaces the sigma divisor if the new value is usable and logs either outcome.
 */
#include "moments/sig2mw.h"

#include <cmath>

#include "output/output_file.h"
#include "output/timestamp.h"

namespace tolv {

void change_sig2mw(Analysis& a, double f) {
  OutputFile out(a);
  // NaN compares false with 0, so the sign test alone would let it through.
  if (!std::isfinite(f) || f <= 0.0) {
    out.record("(\" Factor to convert SIGMAs to MW refused (must be > 0): \", 1P, E13.6)", {f});
    return;
  }
  a.model.sig2mw = f;
  write_timestamp(a, out);
  out.record("(\" Factor used to convert SIGMAs to MW is now: \", 1P, E13.6)", {f});
}

}  // namespace tolv
