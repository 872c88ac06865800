/*
 * Builds data sets whose confidence limits follow from a formula, and puts the shared analysis
 * into the state the limit search starts from. Sets are handed over first, because the later steps
 * take their point counts from the copy kept here. The fit is prepared next, at the parameter
 * values then in place. A scripted key hook can interrupt the search.
 */
#include "flat_sets.h"

#include <cmath>

#include "engine/support/engine_test_support.h"
#include "fit/least_squares.h"
#include "tolv_messages.h"

namespace tolv::test {

namespace {

constexpr double kAbsentMonomer = -100.0;
std::vector<FlatSet> g_sets;

}  // namespace

void hand_over_flat_sets(const std::vector<FlatSet>& sets) {
  g_sets = sets;
  PointTables t;
  int32_t n = 0;
  for (std::size_t j = 0; j < sets.size(); ++j)
    for (int i = 0; i < sets[j].points; ++i) {
      // With an even count the offsets cancel: 100 points of spread 0.01 average exactly the level
      // and give a sum of squares of 0.01.
      const double y = sets[j].level + (i % 2 == 0 ? sets[j].spread : -sets[j].spread);
      t.points[n] = DataPoint{y, 1.0, 0.0, 6.0 + 0.001 * n};
      t.sets[n] = static_cast<int32_t>(j + 1);
      ++n;
    }
  int32_t nds = static_cast<int32_t>(sets.size());
  std::vector<int32_t> orig(sets.size());
  for (std::size_t j = 0; j < sets.size(); ++j) orig[j] = static_cast<int32_t>(j + 1);
  setup_data(t.points.data(), t.sets.data(), &n, &nds, orig.data());
  check_init();

  Analysis& a = the_analysis();
  for (std::size_t j = 0; j < sets.size(); ++j) {
    a.params.param_values(slot_of(1, int(j) + 1)) = sets[j].level;
    a.params.param_values(slot_of(2, int(j) + 1)) = kAbsentMonomer;
  }
}

void prepare_baseline_fit(const std::vector<int>& sets) {
  std::vector<double> inverse;
  // Sets count from 1 and the vector from 0; a set of 40 points gives 0.025.
  for (int j : sets) inverse.push_back(1.0 / g_sets[static_cast<std::size_t>(j - 1)].points);
  prepare_fit(sets, inverse);
}

void prepare_fit(const std::vector<int>& slots, const std::vector<double>& inverse_diagonal) {
  Analysis& a = the_analysis();
  FitResults& f = a.fit;
  // Clears what an earlier preparation marked, so one test can prepare twice.
  a.params.vary_flags.fill(0);
  f.nvar = static_cast<int32_t>(slots.size());
  for (std::size_t k = 0; k < slots.size(); ++k) {
    f.ITEMP(int(k) + 1) = slots[k];
    a.params.vary_flags(slots[k]) = 1;
  }
  f.NDF = a.points.npts - f.nvar;
  a.fit_work.best_variance = 1e20;
  f.fit_interrupted = 0;
  f.eigenvalues.fill(0.0);
  a.params.param_low.fill(0.0);
  a.params.param_high.fill(0.0);
  f.inv_info_matrix.cells.fill(0.0);
  f.corr_matrix.cells.fill(0.0);
  for (int k = 1; k <= f.nvar; ++k) {
    f.inv_info_matrix(k, k) = inverse_diagonal[static_cast<std::size_t>(k - 1)];
    f.corr_matrix(k, k) = 1.0;
  }
  // Needs the flags set above.
  f.variance = trial_variance(a, a.params.vary_flags, a.params.param_values, f.nvar);
  f.fit_variance = f.variance;
}

double boundary_offset(int set, double s) {
  const Analysis& a = the_analysis();
  double ss = 0.0;
  for (int i = 1; i <= a.points.npts; ++i) {
    const double r = a.points.point_data(i).Conc - a.params.param_values(a.points.point_set(i));
    ss += r * r;
  }
  // SS covers all sets, the divisor this one only: 100 points of spread 0.01 alone with s = 4 give
  // sqrt(3 * 0.01 / 100) = 0.0173.
  return std::sqrt((s - 1.0) * ss / g_sets[static_cast<std::size_t>(set - 1)].points);
}

namespace {

int32_t escape_hook(void* context, int32_t vkey) {
  auto* e = static_cast<EscapeAfter*>(context);
  // Queries for other keys are not counted.
  if (vkey != TOLV_VK_ESCAPE) return 0;
  ++e->polls;
  return e->press_at > 0 && e->polls >= e->press_at ? 1 : 0;
}

}  // namespace

EscapeAfter::EscapeAfter(int at) : press_at(at) { tolv_set_key_state_hook(&escape_hook, this); }
// The hook holds a pointer to this object, so it must go with it.
EscapeAfter::~EscapeAfter() { tolv_set_key_state_hook(nullptr, nullptr); }

}  // namespace tolv::test
