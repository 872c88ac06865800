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

#include "fit/jacobi.h"
#include "fit/least_squares.h"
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
              const OneBased<ParamName, kSlots>& names, const SlotFlags& vary, double s)
      : a_(a), out_(a), itemp_(itemp), names_(names), vary_(vary), s_(s),
        nvar_(a.fit.nvar), w_(a.fit.limit_search) {}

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
    for (int k = 1; k <= nvar_; ++k) {
      if (!search_eigen_side(k, -1.0, w_.trial_first, w_.ratio_minus)) return;
      if (!search_eigen_side(k, +1.0, w_.trial_second, w_.ratio_plus)) return;
    }
    for (int k = 1; k <= nvar_; ++k) {
      if (!search_parameter_side(k, -1.0, w_.trial_first, "LOWER")) return;
      if (!search_parameter_side(k, +1.0, w_.trial_second, "UPPER")) return;
    }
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
  // variance ratios at both ends of each.
  bool compute_axis_steps() {
    const double scale = nvar_ * s_ * a_.fit.fit_variance;
    for (int dir = 1; dir <= nvar_; ++dir) {
      const double lambda = a_.fit.eigenvalues(dir);
      for (int k = 1; k <= nvar_; ++k)
        w_.axis_steps(k, dir) =
            w_.eigenvectors(k, dir) * std::sqrt(lambda * a_.fit.inv_info_matrix(k, k) * scale);
      move_along(w_.trial_first, dir, 1.0);
      if (!trial(w_.trial_first, w_.ratio_plus(dir))) return false;
      move_along(w_.trial_second, dir, -1.0);
      if (!trial(w_.trial_second, w_.ratio_minus(dir))) return false;
    }
    return true;
  }

  void move_along(ParamVector& v, int dir, double multiplier) const {
    for (int k = 1; k <= nvar_; ++k) v(itemp_(k)) = P(k) + multiplier * T(k, dir);
  }

  // The variance ratio at V, then the Escape poll; false when interrupted.
  bool trial(const ParamVector& v, double& ratio) {
    ratio = trial_variance(a_, vary_, v, nvar_) / a_.fit.variance;
    if (!escape_pressed()) return true;
    report_interruption();
    return false;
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

  // One side of an eigen-direction; false when interrupted.
  bool search_eigen_side(int dir, double sign, ParamVector& v, const ParamVector& axis_ratio) {
    double r = 0.0;
    const double gate = dir > 1 ? gate_multiplier(dir, sign) : 0.0;
    if (gate > 0.0) {
      // Where the path leaves the box found so far already lies outside the
      // region, this direction cannot widen the limits on this side.
      move_along(v, dir, sign * gate);
      if (!trial(v, r)) return false;
      if (!inside(r)) return true;
    }
    double lo = 0.0;
    double hi = 1.0;
    r = axis_ratio(dir);
    while (inside(r)) {
      lo = hi;
      hi = 2.0 * hi;
      if (hi > kRunaway) {
        mark_unbounded(dir, sign);
        return true;
      }
      move_along(v, dir, sign * hi);
      if (!trial(v, r)) return false;
    }
    for (int halvings = 0;; ++halvings) {
      const double mid = (hi + lo) / 2.0;
      if (std::fabs(hi - lo) / mid < kBracketWidth || halvings >= kMaxBisections) break;
      move_along(v, dir, sign * mid);
      if (!trial(v, r)) return false;
      if (inside(r))
        lo = mid;
      else
        hi = mid;
    }
    for (int k = 1; k <= nvar_; ++k) widen_limits(itemp_(k), v(itemp_(k)));
    out_.line(" ");
    return true;
  }

  // One side of fitted parameter K alone, starting from the limit found so
  // far on that side; false when interrupted.
  bool search_parameter_side(int k, double sign, ParamVector& v, const char* word) {
    const int s = itemp_(k);
    const double p = P(k);
    const double bound = sign < 0.0 ? a_.params.param_low(s) : a_.params.param_high(s);
    const double d = sign * std::fabs(p - bound);
    double lo = 0.0;
    double hi = 1.0;
    double r = 0.0;
    v = a_.params.param_values;
    while (true) {
      v(s) = p + hi * d;
      if (!trial(v, r)) return false;
      if (!inside(r)) break;
      lo = hi;
      hi = 2.0 * hi;
      const double last = v(s);
      if (hi > kRunaway || std::fabs(last) > kRunaway || std::fabs(last / p) > kRunaway) {
        out_.record("(20X, \"ERROR IN EVALUATION OF \", A5, \" LIMIT FOR \", 3X, A, 3X)",
                    {word, names_(s).full()});
        return true;
      }
    }
    if (hi <= 1.0) return true;  // already the first step lay outside
    for (int halvings = 0;; ++halvings) {
      const double mid = (hi + lo) / 2.0;
      if (std::fabs(hi - lo) / mid < kBracketWidth || halvings >= kMaxBisections) break;
      v(s) = p + mid * d;
      if (!trial(v, r)) return false;
      if (inside(r))
        lo = mid;
      else
        hi = mid;
    }
    widen_limits(s, v(s));
    return true;
  }

  Analysis& a_;
  OutputFile out_;  // nests inside the fit's open output file
  const OneBased<int32_t, kSlots>& itemp_;
  const OneBased<ParamName, kSlots>& names_;
  const SlotFlags& vary_;
  const double s_;
  const int nvar_;
  LimitSearchWork& w_;
};

}  // namespace

void calc_errorbars(Analysis& a, const OneBased<int32_t, kSlots>& itemp, int maxp,
                    const OneBased<ParamName, kSlots>& names, const SlotFlags& vary, double s) {
  (void)maxp;  // the trial vectors are whole 400-slot copies
  LimitSearch(a, itemp, names, vary, s).run();
}

}  // namespace tolv
