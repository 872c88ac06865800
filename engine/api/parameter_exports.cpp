// Analysis start and parameter exchange exports.
#include "setup/analysis_start.h"
#include "state/analysis.h"
#include "tolvcalc.h"

using tolv::Analysis;
using tolv::the_analysis;

namespace {

// The three planes of a parameter vector lie one after another, 400 slots each.
double* plane(double* pv, int p) { return pv + p * TOLV_SLOTS; }

}  // namespace

extern "C" {

void parvex4_5(void) { tolv::parvex4_5(the_analysis()); }

void select_k(int32_t flags[4]) { tolv::select_k(the_analysis(), flags); }

// Replaces all three planes, the fit flags and the four common-constant flags together, so a
// caller changing one slot must supply the rest as well, usually from get_params.
void set_params(double pv[3 * TOLV_SLOTS], int32_t vary[TOLV_SLOTS], int32_t samek[4]) {
  Analysis& a = the_analysis();
  for (int m = 1; m <= 4; ++m) a.params.same_k(m) = samek[m - 1] != 0;
  // The planes start at elements 0, 400 and 800 of pv.
  a.params.param_values.copy_from(plane(pv, 0));
  a.params.param_low.copy_from(plane(pv, 1));
  a.params.param_high.copy_from(plane(pv, 2));
  a.params.vary_flags.copy_from(vary);
}

void get_params(double pv[3 * TOLV_SLOTS], int32_t vary[TOLV_SLOTS], int32_t samek[4]) {
  const Analysis& a = the_analysis();
  a.params.param_values.copy_to(plane(pv, 0));
  a.params.param_low.copy_to(plane(pv, 1));
  a.params.param_high.copy_to(plane(pv, 2));
  a.params.vary_flags.copy_to(vary);
  // Flags return as 1 or 0, so a samek entry of 5 sent through set_params comes back as 1.
  for (int m = 1; m <= 4; ++m) samek[m - 1] = a.params.same_k(m) ? 1 : 0;
}

}  // extern "C"
