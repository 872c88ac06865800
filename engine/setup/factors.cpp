/*
 * Moves the per-set factors and limits between the caller's arrays and the analysis, whole tables
 * at a time. put_scfactors stores first and then, for each working set, derives the logarithm and
 * logs the factors in use. It finds the working sets through IXFER, so set_ixfer must have run for
 * the current sets.
 */
#include "setup/factors.h"

#include <array>
#include <cmath>

#include "output/output_file.h"

namespace tolv {

namespace {

// A comparison with NaN is false, so this one test also refuses a value that is not a number.
bool acceptable_conc_factor(double cf) { return cf > 0.0; }

void store_factors(Analysis& a, const double* sf, const double* cf) {
  a.sets.speed_factors.copy_from(sf);
  for (int j = 1; j <= kSetTable; ++j) {
    if (acceptable_conc_factor(cf[j - 1])) a.sets.conc_factors(j) = cf[j - 1];
  }
}

void log_set_factors(const Analysis& a, OutputFile& out, int j, double offered_cf) {
  static const RecordLayout speed("(\"      Set #\", I2, \" speed factor:\", F12.5)");
  static const RecordLayout refused(
      "(\" Concentration factor for data set #\", I2, \" refused (must be > 0):\", 1P, E13.6)");
  static const RecordLayout scale(
      "(\" The concentration scale for data set #\", I2, \" is:\", 1P, E13.6)");
  const std::array<FormatItem, 2> speed_items{j, a.sets.speed_factors(j)};
  out.record(speed, speed_items);
  if (!acceptable_conc_factor(offered_cf)) {
    const std::array<FormatItem, 2> refused_items{j, offered_cf};
    out.record(refused, refused_items);
  }
  const std::array<FormatItem, 2> scale_items{j, a.sets.conc_factors(j)};
  out.record(scale, scale_items);
}

}  // namespace

void put_scfactors(Analysis& a, const double* sf, const double* cf) {
  OutputFile out(a);
  store_factors(a, sf, cf);
  for (int j = 1; j <= kMaxDataSets; ++j) {
    if (a.params.IXFER(j) != 1) continue;
    // The factor in use is the one offered or, when that was refused, the
    // one kept; either way its logarithm matches it.
    a.sets.ln_conc_factors(j) = std::log(a.sets.conc_factors(j));
    log_set_factors(a, out, j, cf[j - 1]);
  }
  out.record("(/)", {});
}

void get_scfactors(const Analysis& a, double* sf, double* cf) {
  a.sets.speed_factors.copy_to(sf);
  a.sets.conc_factors.copy_to(cf);
}

void set_lowhi(Analysis& a, const double* lo, const double* hi) {
  a.sets.low_limits.copy_from(lo);
  a.sets.high_limits.copy_from(hi);
}

void get_lowhi(const Analysis& a, double* lo, double* hi) {
  a.sets.low_limits.copy_to(lo);
  a.sets.high_limits.copy_to(hi);
}

}  // namespace tolv
