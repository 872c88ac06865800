/*
 * Runs one fit call: fills in default settings, zeroes the deviations, hands over to parvx and
 * turns the interrupt flag into a 0 or 1 result.
 */
#include "fit/fit_entry.h"

#include <algorithm>

#include "fit/fit_reports.h"
#include "fit/least_squares.h"
#include "output/output_file.h"

namespace tolv {

namespace {

constexpr double kDefaultProbability = 95.0;
constexpr double kDefaultTolerance = 1e-5;

void clear_deviations(Analysis& a) {
  const int n = std::min(a.points.fit_npts, kMaxPoints);
  for (int i = 1; i <= n; ++i) a.points.point_data(i).Deviation = 0.0;
}

}  // namespace

int32_t run_setfit(Analysis& a, double& prob, double& dvar, bool first, bool errbars) {
  a.params.fit_param_names = a.params.param_names;
  OutputFile out(a);
  if (first) new_fit_header(a);
  // Zero means not given; the default also reaches the caller through the reference.
  if (prob == 0.0) prob = kDefaultProbability;
  if (dvar == 0.0) dvar = kDefaultTolerance;
  clear_deviations(a);
  if (first) fit_control_lines(a, prob, dvar);

  // A -1 left by an earlier FSTAT refusal would otherwise make this call return 1.
  a.fit.fit_interrupted = 0;
  parvx(a, a.params.param_names, a.params.vary_flags, prob, dvar, kSlotsUsed, first, errbars);
  if (a.fit.fit_interrupted == -1) return 1;
  if (!first) fitted_params_table(a);
  return 0;
}

}  // namespace tolv
