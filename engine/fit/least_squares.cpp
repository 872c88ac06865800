// Non-linear least squares: Gauss-Newton directions with a line search along
// each, restarts from the best point met, at most 100 iterations; then the
// fit statistics, the inverse information and correlation matrices, the F
// factors and, when asked, the confidence limits and residual plots.
#include "fit/least_squares.h"

#include <algorithm>
#include <cmath>

#include "fit/cholesky.h"
#include "fit/confidence_limits.h"
#include "fit/f_statistics.h"
#include "fit/fit_block.h"
#include "fit/fit_reports.h"
#include "fit/line_search.h"
#include "fit/residual_plots.h"
#include "fit/running_sums.h"
#include "fit/trial_pass.h"
#include "model/model.h"
#include "output/fit_log.h"
#include "output/output_file.h"
#include "tolv_messages.h"

namespace tolv {

namespace {

constexpr int kMaxIterations = 100;
constexpr double kNoVariance = 1e20;
constexpr double kRestartRatio = 1.001;

class LeastSquaresFit {
 public:
  LeastSquaresFit(Analysis& a, const SlotNames& names, const SlotFlags& vary, double prob, double dvar,
                  int maxp, bool first, bool errbars)
      : a_(a), f_(a.fit), w_(a.fit_work), names_(names), vary_(vary), prob_(prob), dvar_(dvar),
        maxp_(std::clamp(maxp, 0, kSlots)), first_(first), errbars_(errbars) {}

  void run() {
    start();
    iterate();
  }

 private:
  Analysis& a_;
  FitResults& f_;
  FitWork& w_;
  const SlotNames& names_;
  const SlotFlags& vary_;
  const double prob_;
  const double dvar_;
  const int maxp_;
  const bool first_;
  const bool errbars_;

  int n_ = 0;               // points in the fit range
  double step_ = 1.0;       // the step length s
  double best_step_ = 1.0;
  double previous_variance_ = kNoVariance;
  double min_step_ = 0.0;
  int iteration_ = 1;

  ParamVector& values() { return a_.params.param_values; }

  void start() {
    f_.fit_done = false;
    f_.conf_prob = prob_;
    n_ = fit_range_count(a_);
    step_ = 1.0;
    best_step_ = 1.0;
    select_fitted_slots();
    w_.best_variance = kNoVariance;
    f_.NDF = n_ - f_.nvar;
    previous_variance_ = kNoVariance;
    iteration_ = 1;
    f_.iterations = 1;
    f_.restarts = 0;
  }

  void select_fitted_slots() {
    f_.nvar = 0;
    w_.fit_position.fill(0);
    for (int k = 1; k <= maxp_; ++k) {
      if (vary_(k) == 0) continue;
      f_.ITEMP(++f_.nvar) = k;
      w_.fit_position(k) = f_.nvar;
      if (a_.options.full_output) itemp_line(a_, f_.nvar, k);
    }
  }

  // The main loop; every way out ends in the statistics or a failure end.
  void iterate() {
    while (true) {
      evaluate_at_current_values();
      if (first_) progress_lines(a_, f_.variance);
      if (iteration_ >= 2 && f_.variance >= kRestartRatio * w_.best_variance) {
        restart_from_best();
        if (!count_iteration()) return end_with(too_many_iterations);
        continue;
      }
      record_step(w_.line_search_table, 0.0, f_.variance, true);
      if (std::fabs(1.0 - f_.variance / previous_variance_) < dvar_) return assume_convergence();

      int32_t ok = 1;
      cholesky_solve(w_.cholesky, w_.info_matrix, w_.dP.data(), w_.gradient.data(), f_.nvar, ok);
      if (ok == 0) return end_with([this](Analysis& a) { bad_inversion(a, names_); });
      if (!find_min_step()) return end_with(ill_conditioned);

      // First trial, shortened after each failure until no fitted value would
      // change by more than the tolerance.  A fitted value of exactly 0 never
      // passes that test, so the step can shrink to 0; when even that trial,
      // the current vector itself, fails, no shorter step can succeed and the
      // fit stops there as converged instead of trying for ever.
      double vt;
      while (true) {
        vt = trial_at(step_);
        if (escape_pressed()) return end_with(fit_interrupted_by_escape, true);
        note_trial(step_, vt);
        if (vt >= 0.0) break;
        if (step_ == 0.0) return statistics();
        step_ /= maxp_;
        if (relative_changes_within(step_)) return statistics();
      }

      if (!(vt < f_.variance)) {
        double factor = 0.0;
        switch (halve_until_better(vt, factor)) {
          case Halving::TakeStep: break;
          case Halving::ConvergenceAssumed: return assume_convergence();
          case Halving::Extend: extend(factor, vt); break;
        }
      } else {
        extend(2.0, vt);
      }

      take_step();
      if (relative_changes_within(step_)) return statistics();
      if (!count_iteration()) return end_with(too_many_iterations);
    }
  }

  // Residuals, variance, gradient and information matrix at param_values.
  void evaluate_at_current_values() {
    const int nvar = f_.nvar;
    for (int c = 1; c <= nvar; ++c) {
      w_.gradient(c) = 0.0;
      std::fill_n(w_.info_matrix.column(c), nvar, 0.0);
    }
    const bool full = a_.options.full_output;
    OutputFile out(a_);
    static const RecordLayout point_layout("(1X, I5, 3X, 1P, E15.8, 3X, 1P, E15.8)");
    const PointRange range = fit_range(a_);
    double running_squares = 0.0;  // for the records of a full output
    RunningSums sums(w_.gradient, w_.info_matrix);
    if (range.first <= range.last) ensure_reference_positions(a_);
    SetModels models;
    build_set_models(a_, values(), models);
    FitBlocks blocks(a_, models, w_.fit_position, w_.row, sums);
    std::array<double, kFitBlock> residuals;
    for (int i = range.first; i <= range.last;) {
      const int count = blocks.add_block(i, range.last, residuals.data());
      if (full) {
        // The same additions as the sum of squares the sums keep, point by
        // point for the records.
        for (int k = 0; k < count; ++k, ++i) {
          const double r = residuals[static_cast<std::size_t>(k)];
          a_.points.point_data(i).Deviation = r;
          running_squares += r * r;
          const std::array<FormatItem, 3> items{i, running_squares, r};
          out.record(point_layout, items);
        }
      } else {
        keep_deviations(i, count, residuals.data());
        i += count;
      }
    }
    sums.put_back();
    if (range.first <= range.last) {
      PassOutcome whole;
      whole.last_point = range.last;
      leave_model_work_as_after(a_, values(), whole);
    }
    mirror_information_matrix();
    f_.variance = sums.squares() / (f_.NDF + kDenominatorGuard);
    if (full) variance_line(a_, f_.variance);
  }

  // The residuals of the COUNT points from FIRST kept as their deviations.
  void keep_deviations(int first, int count, const double* r) {
    DataPoint* pts = &a_.points.point_data(first);
    for (int k = 0; k < count; ++k) pts[k].Deviation = r[k];
  }

  void mirror_information_matrix() {
    SlotMatrix& info = w_.info_matrix;
    for (int b = 1; b <= f_.nvar; ++b)
      for (int c = b + 1; c <= f_.nvar; ++c) info(c, b) = info(b, c);
  }

  void restart_from_best() {
    for (int k = 1; k <= maxp_; ++k) values()(k) = w_.best_params(k);
    step_ = best_step_;
    ++f_.restarts;
  }

  bool count_iteration() {
    ++iteration_;
    f_.iterations = std::min(iteration_, kMaxIterations);
    return iteration_ <= kMaxIterations;
  }

  // The smallest step that still changes a parameter by the tolerance; false
  // when a component of the direction vanishes.
  bool find_min_step() {
    min_step_ = kNoVariance;
    for (int k = 1; k <= f_.nvar; ++k) {
      if (w_.dP(k) == 0.0) return false;
      min_step_ = std::min(min_step_, std::fabs(dvar_ * values()(f_.ITEMP(k)) / w_.dP(k)));
    }
    if (min_step_ == 0.0) min_step_ = 1e-20;
    return true;
  }

  double trial_at(double s) {
    trial_params(a_, w_.dP, s, w_.trial, maxp_, vary_);
    return trial_variance(a_, vary_, w_.trial, f_.nvar);
  }

  void note_trial(double s, double vt) {
    record_step(w_.line_search_table, s, vt, false);
    if (vt == w_.best_variance) best_step_ = s;
  }

  double recorded_trial(double s) {
    const double vt = trial_at(s);
    note_trial(s, vt);
    return vt;
  }

  enum class Halving { TakeStep, ConvergenceAssumed, Extend };

  Halving halve_until_better(double& vt, double& factor) {
    while (true) {
      step_ /= 2.0;
      vt = recorded_trial(step_);
      if (step_ < min_step_ / 2.0) return Halving::TakeStep;
      if (std::fabs(1.0 - vt / f_.variance) < dvar_) return Halving::ConvergenceAssumed;
      if (vt > f_.variance) continue;
      factor = 0.5;
      return Halving::Extend;
    }
  }

  void extend(double factor, double& vt) {
    double v_last;
    do {
      v_last = vt;
      step_ *= factor;
      vt = recorded_trial(step_);
    } while (0.0 < vt && vt < v_last);
  }

  void take_step() {
    double st = best_step_;
    if (iteration_ >= 2) st = parabola_min(w_.line_search_table);
    trial_params(a_, w_.dP, st, values(), maxp_, vary_);
    previous_variance_ = f_.variance;
    step_ = st;
  }

  bool relative_changes_within(double s) {
    for (int k = 1; k <= f_.nvar; ++k) {
      const double value = values()(f_.ITEMP(k));
      if (!(value != 0.0 && std::fabs(s * w_.dP(k) / value) <= dvar_)) return false;
    }
    return true;
  }

  void assume_convergence() {
    convergence_assumed_block(a_, dvar_);
    statistics();
  }

  template <typename Report>
  void end_with(Report report, bool interrupted = false) {
    report(a_);
    if (interrupted) f_.fit_interrupted = -1;
    clear_limits();
  }

  void clear_limits() {
    for (int k = 1; k <= maxp_; ++k) {
      a_.params.param_low(k) = 0.0;
      a_.params.param_high(k) = 0.0;
    }
  }

  void clear_statistics_storage() {
    for (int k = 1; k <= maxp_; ++k) {
      f_.eigenvalues(k) = 0.0;
      a_.params.param_low(k) = 0.0;
      a_.params.param_high(k) = 0.0;
    }
    for (int c = 1; c <= maxp_; ++c) {
      std::fill_n(f_.inv_info_matrix.column(c), maxp_, 0.0);
      std::fill_n(f_.corr_matrix.column(c), maxp_, 0.0);
    }
  }

  // Column by column, each column solved against a unit vector with the
  // one factor of the matrix.
  bool invert_information_matrix() {
    if (f_.nvar <= 0) return true;
    if (!cholesky_factor(w_.cholesky, w_.info_matrix, f_.nvar)) {
      for (int k = 1; k <= f_.nvar; ++k) w_.gradient(k) = k == 1 ? 1.0 : 0.0;
      return false;
    }
    // A group of columns at a time, each against its unit vector; then the
    // gradient holds the last unit vector, as one column at a time leaves it.
    constexpr int G = kSubstituteGroup;
    const int nvar = f_.nvar;
    for (int c = 1; c <= nvar; c += G) {
      const int count = std::min(G, nvar - c + 1);
      double* x[G];
      for (int t = 0; t < count; ++t) x[t] = f_.inv_info_matrix.column(c + t);
      cholesky_inverse_group(w_.cholesky, w_.info_matrix, x, c, count, nvar);
    }
    for (int k = 1; k <= nvar; ++k) w_.gradient(k) = k == nvar ? 1.0 : 0.0;
    return true;
  }

  void build_correlation_matrix() {
    const SlotMatrix& inv = f_.inv_info_matrix;
    for (int p = 1; p <= f_.nvar; ++p)
      for (int q = p; q <= f_.nvar; ++q) {
        const double c = inv(p, q) / std::sqrt(std::fabs(inv(p, p))) / std::sqrt(std::fabs(inv(q, q)));
        f_.corr_matrix(p, q) = c;
        f_.corr_matrix(q, p) = c;
      }
  }

  void statistics() {
    if (first_ && iteration_ == 1) did_not_converge_block(a_);
    const int nvar = f_.nvar;
    f_.NDF = n_ - nvar;
    f_.fit_variance = f_.variance;
    const double sum_of_squares = (n_ - nvar) * f_.variance;
    const double sd = std::sqrt(f_.variance);
    if (first_) variance_block(a_, f_.variance, f_.NDF, sum_of_squares, sd);
    clear_statistics_storage();
    if (invert_information_matrix()) {
      build_correlation_matrix();
      matrices_block(a_, names_);
    } else {
      could_not_invert(a_);
    }
    if (f_.NDF <= 0) return clear_limits();

    const double p = f_.conf_prob / 100.0;
    const double s1 = 1.0 + (static_cast<double>(nvar) / f_.NDF) * FSTAT(a_, nvar, f_.NDF, p);
    const double s2 = FSTAT(a_, f_.NDF, f_.NDF, p);
    f_.fit_done = true;
    if (first_) return;
    if (!errbars_) return clear_limits();

    // Only 1 and 2 are ever sent; anything else takes the first statistic.
    const int istat = f_.istat == 2 ? 2 : 1;
    const double s = istat == 2 ? s2 : s1;
    statistic_line(a_, istat, s);
    f_.fit_interrupted = 0;
    calc_errorbars(a_, f_.ITEMP, maxp_, names_, vary_, s);
    if (f_.fit_interrupted == -1) return clear_limits();
    write_residual_plots();
  }

  void write_residual_plots() {
    {
      OutputFile out(a_);
      out.record("(/, /)", {});
    }
    residual_plots(a_, 0);
    for (int j = 1; j <= a_.files.nds; ++j) {
      residual_plots_heading(a_, j);
      residual_plots(a_, j);
    }
  }
};

}  // namespace

void trial_params(Analysis& a, const ParamVector& dp, double s, ParamVector& out, int maxp,
                  const SlotFlags& vary) {
  const ParamVector& p = a.params.param_values;
  int fitted = 0;
  for (int k = 1; k <= std::min(maxp, kSlots); ++k) {
    if (vary(k) != 0)
      out(k) = s * dp(++fitted) + p(k);
    else
      out(k) = p(k);
  }
}

double trial_variance(Analysis& a, const SlotFlags& /*vary*/, const ParamVector& pt, int nvar) {
  return take_trial(a, pt, nvar, trial_pass(a, pt));
}

PassOutcome trial_pass(Analysis& a, const ParamVector& pt) {
  const PointRange range = fit_range(a);
  if (range.first > range.last) return {};
  ensure_reference_positions(a);
  SetModels models;
  build_set_models(a, pt, models);
  return squares_pass(a, models, range.first, range.last, nullptr);
}

bool escape_pressed() { return tolv_get_async_key_state(TOLV_VK_ESCAPE) != 0; }

void parvx(Analysis& a, const OneBased<ParamName, kSlots>& names, const SlotFlags& vary, double prob,
           double dvar, int maxp, bool first, bool errbars) {
  LeastSquaresFit(a, names, vary, prob, dvar, maxp, first, errbars).run();
}

}  // namespace tolv
