// Passes over the fit range: the weighted residual of every point at one
// parameter vector, squared and added in point order, as the trial variance
// needs them.  The model of each data set is formed once per pass; nothing
// is written per point except where a caller asks for the squares.
#pragma once

#include <array>

#include "fit/base_pass.h"
#include "model/model_exponents.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// A residual beyond this fails the trial.
inline constexpr double kResidualLimit = 1e10;
// Keeps the variance's denominator away from zero.
inline constexpr double kDenominatorGuard = 0.0001;

// Points of the fit range that lie in the table.
struct PointRange {
  int first, last;
};
PointRange fit_range(const Analysis& a);
// The fit range's point count as the variance counts it.
int fit_range_count(const Analysis& a);

struct PassOutcome {
  double sum = 0.0;     // the squares added in point order
  bool failed = false;  // a model failed or a residual was too large
  int last_point = 0;   // the failing point, else the last one evaluated; 0: none
};

// (Y - FX) / weight.  Every point the engine receives has weight 1, by which
// division is exact, so the division's long latency is spared for it.
inline double weighted_residual(const DataPoint& pt, double fx) {
  const double diff = pt.Conc - fx;
  return pt.Weight == 1.0 ? diff : diff / pt.Weight;
}

// Points FIRST..LAST, stopping at the first that fails; with SQUARES each
// point's square is kept at squares[ip].
PassOutcome squares_pass(const Analysis& a, const SetModels& models, int first, int last,
                         double* squares);

// The same with every square kept at squares[ip] and none added (the sum is
// left 0), for a caller that adds them itself.
PassOutcome unsummed_squares_pass(const Analysis& a, const SetModels& models, int first, int last,
                                  double* squares);

// The pass at a vector that differs from the one that gave BASE (the squares
// of a whole pass that did not fail) only in slots that set J's model alone
// reads: that set's points are evaluated with MOVED, every other point's
// square is taken from BASE.  The result equals the full pass to the bit.
PassOutcome one_set_pass(const Analysis& a, const SetModel& moved, int j, const double* base,
                         PointRange range);

// Fills BASE's sums before each point and first points of the sets from its
// squares over RANGE.
void sum_base_pass(const Analysis& a, PointRange range, BasePass& base);

// The same pass from BASE's squares, started at set J's first point (J = 0:
// no point moves) with the sum of the squares before it.  Equal to the pass
// above to the bit.
PassOutcome one_set_pass(const Analysis& a, const SetModel& moved, int j, const BasePass& base,
                         PointRange range);

// The one data set whose model reads SLOT: 1..50; 0 when no set's model reads
// it; -1 when every set's does.
int set_reading_slot(const Analysis& a, int slot);

// Leaves the model's working values (gamma, species_conc, model_error) as
// the point-by-point evaluation of the pass at P would have left them.
void leave_model_work_as_after(Analysis& a, const ParamVector& P, const PassOutcome& o);

// The variance of a pass with NVAR fitted parameters; -1 when it failed.
double trial_variance_of(const Analysis& a, int nvar, const PassOutcome& o);

// The trial variance of a pass at PT with NVAR fitted parameters (-1 when it
// failed); counts the pass and keeps the best trial in best_variance /
// best_params.
double take_trial(Analysis& a, const ParamVector& pt, int nvar, const PassOutcome& o);

}  // namespace tolv
