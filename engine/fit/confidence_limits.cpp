// The confidence-limit search.  The joint confidence region is the set of
// parameter vectors whose variance ratio to the fitted variance lies in
// [0, S].  Its extent is explored first along the principal axes of the
// correlation matrix, then along each parameter's own axis, each time
// bracketing the boundary by doubling a step multiplier and narrowing it by
// bisection to 2 %.  The limits are the smallest and largest values met.
#include "fit/confidence_limits.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "fit/jacobi.h"
#include "fit/least_squares.h"
#include "fit/limit_search_threads.h"
#include "fit/trial_pass.h"
#include "model/model.h"
#include "output/fit_log.h"
#include "output/output_file.h"

namespace tolv {

namespace {

// Start values of the limits, so that the first value found replaces them.
constexpr double kNoLowerYet = 1e27;
constexpr double kNoUpperYet = -1e27;
// A side along which the region has no end.
constexpr double kUnboundedBelow = -1e27;
constexpr double kUnboundedAbove = 1e27;
// Multipliers and values beyond this mean the boundary is out of reach.
constexpr double kRunaway = 1e20;
// The bracket is narrow enough once its width is 2 % of its middle.
constexpr double kBracketWidth = 0.02;
// A bracket that starts at 0 never gets narrow in relative terms when every
// trial lies outside (a zero or failing variance makes every ratio fail);
// this many halvings end it, far beyond what any real boundary needs.
constexpr int kMaxBisections = 100;
// The smallest multiplier the gate of a later eigen-direction accepts.
constexpr double kGateFloor = 1e-10;
constexpr double kGateStart = 1e25;
constexpr double kZeroEigenvalue = 1e-12;

// The output file's line carries one blank more than the fit-log line.
constexpr std::string_view kInterruptLine = " *** Calculating ErrorBars Interrupted by Escape Key! ***";
constexpr std::string_view kInterruptText = kInterruptLine.substr(1);

template <std::size_t... I>
std::array<FormatItem, sizeof...(I)> real_items(std::index_sequence<I...>) {
  return {((void)I, FormatItem(0.0))...};
}

class LimitSearch {
 public:
  LimitSearch(Analysis& a, const OneBased<int32_t, kSlots>& itemp,
              const OneBased<ParamName, kSlots>& names, double s)
      : a_(a), out_(a), itemp_(itemp), names_(names), s_(s),
        nvar_(a.fit.nvar), w_(a.fit_work.limit_search), pool_(limit_search_pool()),
        shared_(pool_ ? limit_search_shared_pass() : nullptr) {}

  void run() {
    if (a_.options.full_output)
      out_.record("(/, /, /, \" THE DESIRED F STATISTIC IS \", F10.4)", {s_});
    start_work();
    if (nvar_ > 1) jacobi_eigen(a_.fit.corr_matrix, w_.eigenvectors, nvar_);
    if (!take_eigenvalues()) return;
    if (!compute_axis_steps()) return;
    for (int k = 1; k <= nvar_; ++k) {
      a_.params.param_low(itemp_(k)) = kNoLowerYet;
      a_.params.param_high(itemp_(k)) = kNoUpperYet;
    }
    if (!search_eigen_directions()) return;
    search_parameters();
  }

 private:
  double P(int k) const { return a_.params.param_values(itemp_(k)); }
  double T(int k, int dir) const { return w_.axis_steps(k, dir); }
  // A failed trial has a negative ratio, a ratio that is not a number is
  // outside as well.
  bool inside(double r) const { return r >= 0.0 && r <= s_; }

  void start_work() {
    SlotMatrix& e = w_.eigenvectors;
    e.cells.fill(0.0);
    for (int i = 1; i <= kSlots; ++i) e(i, i) = 1.0;
    w_.trial_first = a_.params.param_values;
    w_.trial_second = a_.params.param_values;
  }

  // False when an eigenvalue vanishes: the region is unbounded along its
  // axis, so no limits can be found and they stay as the fit left them.
  bool take_eigenvalues() {
    for (int k = 1; k <= nvar_; ++k) a_.fit.eigenvalues(k) = a_.fit.corr_matrix(k, k);
    if (a_.options.full_output) {
      auto items = real_items(std::make_index_sequence<kSlots>{});
      for (int k = 1; k <= nvar_; ++k) items[k - 1] = FormatItem(a_.fit.eigenvalues(k));
      out_.record("(/, /, /, \" EIGENVALUES\", 4(1P, E15.6), /, 1(12X, 4(1P, E15.6)))",
                  std::span<const FormatItem>(items.data(), static_cast<std::size_t>(nvar_)));
    }
    for (int k = 1; k <= nvar_; ++k) {
      if (std::fabs(a_.fit.eigenvalues(k)) < kZeroEigenvalue) {
        out_.record(
            "(1X, 70(\"*\"), /, \" ONE OF THE EIGEN VALUES IS ZERO!!!!!\", /,"
            " \" THIS MEANS THAT YOU ARE TRYING TO GET TOO MUCH INFORMATION\", \" FROM THE DATA\", /,"
            " \" THE PROGRAM CAN NOT FIND CORRECT CONFIDENCE INTERVALS\", /, 1X, 70(\"*\"))",
            std::span<const FormatItem>());
        return false;
      }
    }
    return true;
  }

  // The steps T_k that reach the boundary of the linearised region, and the
  // variance ratios at both ends of each.  The trials are independent of
  // one another, so with several threads they all run at once and are taken
  // in their order.
  bool compute_axis_steps() {
    const double scale = nvar_ * s_ * a_.fit.fit_variance;
    for (int dir = 1; dir <= nvar_; ++dir) {
      const double lambda = a_.fit.eigenvalues(dir);
      for (int k = 1; k <= nvar_; ++k)
        w_.axis_steps(k, dir) =
            w_.eigenvectors(k, dir) * std::sqrt(lambda * a_.fit.inv_info_matrix(k, k) * scale);
    }
    if (!pool_) {
      for (int dir = 1; dir <= nvar_; ++dir) {
        move_along(w_.trial_first, dir, 1.0);
        if (!trial(w_.trial_first, w_.ratio_plus(dir))) return false;
        move_along(w_.trial_second, dir, -1.0);
        if (!trial(w_.trial_second, w_.ratio_minus(dir))) return false;
      }
      return true;
    }
    prepare_passes();
    // Job 2(dir - 1) is P + T_dir, job 2(dir - 1) + 1 is P - T_dir.
    auto multiplier = [](int job) { return job % 2 == 0 ? 1.0 : -1.0; };
    std::vector<PassOutcome> outcomes(static_cast<std::size_t>(2 * nvar_));
    bool going = true;
    pool_->run_in_order(
        2 * nvar_,
        [&](int job) {
          ParamVector v = a_.params.param_values;
          move_along(v, job / 2 + 1, multiplier(job));
          outcomes[static_cast<std::size_t>(job)] = own_pass(v);
        },
        [&](int job) {
          const int dir = job / 2 + 1;
          ParamVector& v = job % 2 == 0 ? w_.trial_first : w_.trial_second;
          double& ratio = job % 2 == 0 ? w_.ratio_plus(dir) : w_.ratio_minus(dir);
          move_along(v, dir, multiplier(job));
          going = taken(v, outcomes[static_cast<std::size_t>(job)], ratio);
          return going;
        });
    return going;
  }

  void move_along(ParamVector& v, int dir, double multiplier) const {
    for (int k = 1; k <= nvar_; ++k) v(itemp_(k)) = P(k) + multiplier * T(k, dir);
  }

  // Before the first pass: the model's lazy setting of the reference
  // positions writes to the output file, so it must not happen in a worker.
  void prepare_passes() const {
    const PointRange range = fit_range(a_);
    if (range.first <= range.last) ensure_reference_positions(a_);
  }

  // A pass at V on the thread that calls this.
  PassOutcome own_pass(const ParamVector& v) const {
    const PointRange range = fit_range(a_);
    SetModels models;
    build_set_models(a_, v, models);
    return squares_pass(a_, models, range.first, range.last, nullptr);
  }

  // The variance ratio at V from its pass, then the Escape poll; false when
  // interrupted.
  bool taken(const ParamVector& v, const PassOutcome& o, double& ratio) {
    ratio = take_trial(a_, v, nvar_, o) / a_.fit.variance;
    if (!escape_pressed()) return true;
    report_interruption();
    return false;
  }

  // A trial made and taken on the calling thread, its pass shared out by
  // points among the pool's threads.
  bool trial(const ParamVector& v, double& ratio) { return taken(v, whole_pass(v), ratio); }

  // The pass at V over every point of the fit range on every thread of the
  // search: with a pool shared out by points, else on the calling thread.
  PassOutcome whole_pass(const ParamVector& v) const {
    if (!shared_) return trial_pass(a_, v);
    prepare_passes();
    SetModels models;
    build_set_models(a_, v, models);
    return shared_->run(a_, models, fit_range(a_));
  }

  void report_interruption() {
    lb_print(a_, "");
    lb_print(a_, kInterruptText);
    lb_print(a_, "");
    a_.fit.fit_interrupted = -1;
    out_.free_line({" "});
    out_.free_line({kInterruptLine});
    out_.free_line({" "});
  }

  // The multiplier at which the path P + sign * m * T_dir leaves the box of
  // the limits found so far; 0 when it leaves at once, because the box has
  // no extent yet on this side for a parameter the path moves.  That happens
  // whenever the correlation matrix falls apart into uncoupled blocks (the
  // earlier directions never moved this block's parameters), and such a
  // direction can only widen the box.
  double gate_multiplier(int dir, double sign) const {
    double m = kGateStart;
    for (int k = 1; k <= nvar_; ++k) {
      const double d = sign * T(k, dir);
      if (d == 0.0) continue;
      const int s = itemp_(k);
      const double bound = d > 0.0 ? a_.params.param_high(s) : a_.params.param_low(s);
      const double q = (bound - P(k)) / d;
      if (!(q > kGateFloor)) return 0.0;
      if (q < m) m = q;
    }
    return m;
  }

  // The region never ends along P + sign * m * T_dir (the variance hardly
  // depends on that path, e.g. where it takes away a species the data do not
  // support), so every parameter the path moves has no limit on that side.
  // Doubling on would never end.
  void mark_unbounded(int dir, double sign) {
    for (int k = 1; k <= nvar_; ++k) {
      const double d = sign * T(k, dir);
      const int s = itemp_(k);
      if (d < 0.0) a_.params.param_low(s) = kUnboundedBelow;
      if (d > 0.0) a_.params.param_high(s) = kUnboundedAbove;
    }
  }

  void widen_limits(int s, double v) {
    if (v < a_.params.param_low(s)) a_.params.param_low(s) = v;
    if (v > a_.params.param_high(s)) a_.params.param_high(s) = v;
  }

  // The gate of a later eigen-direction's side: where the path leaves the
  // box found so far lies outside the region, the direction cannot widen the
  // limits on this side, and SKIP is set.  False when interrupted.
  bool gate_trial(int dir, double sign, ParamVector& v, bool& skip) {
    skip = false;
    const double gate = dir > 1 ? gate_multiplier(dir, sign) : 0.0;
    if (gate <= 0.0) return true;
    move_along(v, dir, sign * gate);
    double r = 0.0;
    if (!trial(v, r)) return false;
    skip = !inside(r);
    return true;
  }

  // Halves the bracket [LO, HI] of a multiplier (LO inside the region, HI
  // outside) until its width is 2 % of its middle; EVAL(m, ratio) takes the
  // trial at m and returns false when the search is interrupted.  Both
  // searches, along the eigen-directions and along each parameter, narrow
  // their brackets here.
  template <typename Eval>
  bool bisect(double& lo, double& hi, const Eval& eval) const {
    double r = 0.0;
    for (int halvings = 0;; ++halvings) {
      const double mid = (hi + lo) / 2.0;
      if (std::fabs(hi - lo) / mid < kBracketWidth || halvings >= kMaxBisections) return true;
      if (!eval(mid, r)) return false;
      if (inside(r))
        lo = mid;
      else
        hi = mid;
    }
  }

  enum class EigenEnd { Widen, Unbounded };

  // Doubling, then bisection, of the multiplier m along P + sign * m * T_dir
  // from the axis ratio R; EVAL(m, ratio) takes the trial at m and returns
  // false when the search is interrupted.  None of it depends on the limits
  // found so far.
  template <typename Eval>
  bool eigen_bracket(double r, const Eval& eval, EigenEnd& end) const {
    double lo = 0.0;
    double hi = 1.0;
    while (inside(r)) {
      lo = hi;
      hi = 2.0 * hi;
      if (hi > kRunaway) {
        end = EigenEnd::Unbounded;
        return true;
      }
      if (!eval(hi, r)) return false;
    }
    end = EigenEnd::Widen;
    return bisect(lo, hi, eval);
  }

  // The end of a side whose last trial vector is V.
  void finish_eigen_side(int dir, double sign, const ParamVector& v, EigenEnd end) {
    if (end == EigenEnd::Unbounded) return mark_unbounded(dir, sign);
    for (int k = 1; k <= nvar_; ++k) widen_limits(itemp_(k), v(itemp_(k)));
    out_.line(" ");
  }

  // A side's trials taken at once into V.
  struct TakeAlongNow {
    LimitSearch& search;
    ParamVector& v;
    int dir;
    double sign;
    bool operator()(double m, double& r) const {
      search.move_along(v, dir, sign * m);
      return search.trial(v, r);
    }
  };

  // One side of an eigen-direction; false when interrupted.
  bool search_eigen_side(int dir, double sign, ParamVector& v, const ParamVector& axis_ratio) {
    bool skip = false;
    if (!gate_trial(dir, sign, v, skip)) return false;
    if (skip) return true;
    EigenEnd end = EigenEnd::Widen;
    if (!eigen_bracket(axis_ratio(dir), TakeAlongNow{*this, v, dir, sign}, end)) return false;
    finish_eigen_side(dir, sign, v, end);
    return true;
  }

  // The search along the eigen-directions.  Each side's gate depends on the
  // limits that the sides before it found, and the rest of the side on its
  // gate, so the sides run one after another; with several threads each
  // trial's pass is shared out among them by points.
  bool search_eigen_directions() {
    for (int k = 1; k <= nvar_; ++k) {
      if (!search_eigen_side(k, -1.0, w_.trial_first, w_.ratio_minus)) return false;
      if (!search_eigen_side(k, +1.0, w_.trial_second, w_.ratio_plus)) return false;
    }
    return true;
  }

  // How a side of the search along one parameter ended.
  enum class SideEnd { Widen, Unchanged, Runaway };

  // One side along a parameter of value P alone, from the distance to BOUND;
  // EVAL(x, ratio) takes the trial with the parameter at x and returns false
  // when the search is interrupted.  LAST is the parameter's value in the
  // last trial.
  template <typename Eval>
  bool parameter_side(double p, double bound, double sign, const Eval& eval, SideEnd& end,
                      double& last) const {
    const double d = sign * std::fabs(p - bound);
    double lo = 0.0;
    double hi = 1.0;
    double r = 0.0;
    while (true) {
      last = p + hi * d;
      if (!eval(last, r)) return false;
      if (!inside(r)) break;
      lo = hi;
      hi = 2.0 * hi;
      if (hi > kRunaway || std::fabs(last) > kRunaway || std::fabs(last / p) > kRunaway) {
        end = SideEnd::Runaway;
        return true;
      }
    }
    if (hi <= 1.0) {  // already the first step lay outside
      end = SideEnd::Unchanged;
      return true;
    }
    end = SideEnd::Widen;
    return bisect(lo, hi, [&](double m, double& ratio) {
      last = p + m * d;
      return eval(last, ratio);
    });
  }

  // The end of a side along the parameter of slot S: its record, or its
  // value taken into the limits.
  void finish_parameter_side(int s, const char* word, SideEnd end, double last) {
    if (end == SideEnd::Runaway)
      out_.record("(20X, \"ERROR IN EVALUATION OF \", A5, \" LIMIT FOR \", 3X, A, 3X)",
                  {word, names_(s).full()});
    else if (end == SideEnd::Widen)
      widen_limits(s, last);
  }

  // The squares at the fitted parameters, for the passes that move one data
  // set's own parameter; not a trial.
  void prepare_base_squares() {
    prepare_passes();
    const PointRange range = fit_range(a_);
    SetModels models;
    build_set_models(a_, a_.params.param_values, models);
    const PassOutcome o = squares_pass(a_, models, range.first, range.last, w_.base.squares.data());
    base_ready_ = !o.failed;
    if (base_ready_) sum_base_pass(a_, range, w_.base);
  }

  // Whether a pass that moves slot S alone evaluates every point: unless
  // only one data set's model (or none) reads S.
  bool moves_every_point(int s) const { return !base_ready_ || set_reading_slot(a_, s) < 0; }

  // The pass at V, which differs from the fitted parameters in slot S
  // alone; only the points whose model reads S are evaluated when that is
  // one data set.  A pass over every point is shared out among the pool's
  // threads when SHARED.
  PassOutcome one_slot_pass(const ParamVector& v, int s, bool shared) const {
    if (moves_every_point(s)) return shared ? whole_pass(v) : own_pass(v);
    const PointRange range = fit_range(a_);
    const int j = set_reading_slot(a_, s);
    if (j == 0) return one_set_pass(a_, SetModel{}, 0, w_.base, range);
    return one_set_pass(a_, set_model(a_, v, j), j, w_.base, range);
  }

  // The evaluation of a side's trials on the calling thread: each is taken
  // at once.
  struct TakeNow {
    LimitSearch& search;
    ParamVector& v;
    int slot;
    bool operator()(double x, double& r) const {
      v(slot) = x;
      return search.taken(v, search.one_slot_pass(v, slot, false), r);
    }
  };

  // What a worker finds along one parameter, both sides, for the calling
  // thread to take in order.
  struct ParameterRun {
    struct Trial {
      double x;
      PassOutcome o;
    };
    std::vector<Trial> trials;
    std::size_t lower_trials = 0;
    SideEnd lower_end = SideEnd::Unchanged, upper_end = SideEnd::Unchanged;
    double lower_last = 0.0, upper_last = 0.0;
  };

  // The evaluation of a side's trials ahead of taking them: each is kept
  // for later and its ratio formed as taking it will form it.
  struct KeepForLater {
    const LimitSearch& search;
    ParamVector& v;
    int slot;
    bool shared;
    ParameterRun& run;
    bool operator()(double x, double& r) const {
      v(slot) = x;
      const PassOutcome o = search.one_slot_pass(v, slot, shared);
      run.trials.push_back({x, o});
      r = trial_variance_of(search.a_, search.nvar_, o) / search.a_.fit.variance;
      return true;
    }
  };

  // Both sides along fitted parameter K, ahead of taking them, each pass
  // shared out among the pool's threads when SHARED; the lower side's end
  // moves the bound of the upper side as taking it will.
  void run_parameter(int k, ParameterRun& run, bool shared) const {
    const int s = itemp_(k);
    const double p = P(k);
    ParamVector v = a_.params.param_values;
    KeepForLater keep{*this, v, s, shared, run};
    parameter_side(p, a_.params.param_low(s), -1.0, keep, run.lower_end, run.lower_last);
    run.lower_trials = run.trials.size();
    double high = a_.params.param_high(s);
    if (run.lower_end == SideEnd::Widen && run.lower_last > high) high = run.lower_last;
    v = a_.params.param_values;
    parameter_side(p, high, +1.0, keep, run.upper_end, run.upper_last);
  }

  // The trials of one side of RUN, taken in order into V; false when
  // interrupted.
  bool take_side(const ParameterRun& run, std::size_t from, std::size_t to, int s, ParamVector& v) {
    v = a_.params.param_values;
    for (std::size_t t = from; t < to; ++t) {
      v(s) = run.trials[t].x;
      double r = 0.0;
      if (!taken(v, run.trials[t].o, r)) return false;
    }
    return true;
  }

  // The search along each parameter.  The parameters' searches read only
  // their own slot's limits, so with several threads they run at once, and
  // are taken in their order.  A parameter that every data set reads makes
  // passes over every point, as long as all the others' passes together:
  // those are run first, one after another, each pass shared out by points.
  bool search_parameters() {
    prepare_base_squares();
    if (!pool_) {
      for (int k = 1; k <= nvar_; ++k) {
        if (!search_parameter_side(k, -1.0, w_.trial_first, "LOWER")) return false;
        if (!search_parameter_side(k, +1.0, w_.trial_second, "UPPER")) return false;
      }
      return true;
    }
    std::vector<ParameterRun> runs(static_cast<std::size_t>(nvar_));
    auto shared_out = [&](int k) { return moves_every_point(itemp_(k)); };
    for (int k = 1; k <= nvar_; ++k)
      if (shared_out(k)) run_parameter(k, runs[static_cast<std::size_t>(k - 1)], true);
    bool going = true;
    pool_->run_in_order(
        nvar_,
        [&](int job) {
          if (!shared_out(job + 1)) run_parameter(job + 1, runs[static_cast<std::size_t>(job)], false);
        },
        [&](int job) {
          const ParameterRun& run = runs[static_cast<std::size_t>(job)];
          const int s = itemp_(job + 1);
          going = take_side(run, 0, run.lower_trials, s, w_.trial_first);
          if (!going) return false;
          finish_parameter_side(s, "LOWER", run.lower_end, run.lower_last);
          going = take_side(run, run.lower_trials, run.trials.size(), s, w_.trial_second);
          if (!going) return false;
          finish_parameter_side(s, "UPPER", run.upper_end, run.upper_last);
          return true;
        });
    return going;
  }

  // One side of fitted parameter K alone, starting from the limit found so
  // far on that side; false when interrupted.
  bool search_parameter_side(int k, double sign, ParamVector& v, const char* word) {
    const int s = itemp_(k);
    const double bound = sign < 0.0 ? a_.params.param_low(s) : a_.params.param_high(s);
    v = a_.params.param_values;
    SideEnd end = SideEnd::Unchanged;
    double last = 0.0;
    if (!parameter_side(P(k), bound, sign, TakeNow{*this, v, s}, end, last)) return false;
    finish_parameter_side(s, word, end, last);
    return true;
  }

  Analysis& a_;
  OutputFile out_;  // nests inside the fit's open output file
  const OneBased<int32_t, kSlots>& itemp_;
  const OneBased<ParamName, kSlots>& names_;
  const double s_;
  const int nvar_;
  LimitSearchWork& w_;
  // Null when the search runs on the calling thread alone.
  WorkerPool* const pool_;
  SharedPass* const shared_;
  // w_.base holds a whole pass at the fitted parameters that did not fail.
  bool base_ready_ = false;
};

}  // namespace

void calc_errorbars(Analysis& a, const OneBased<int32_t, kSlots>& itemp, int maxp,
                    const OneBased<ParamName, kSlots>& names, const SlotFlags& vary, double s) {
  (void)maxp;  // the trial vectors are whole 400-slot copies
  (void)vary;  // the fitted slots are those of ITEMP
  LimitSearch(a, itemp, names, s).run();
}

}  // namespace tolv
