#include "fit/trial_pass.h"

#include <algorithm>

#include "fit/ordered_sum.h"
#include "model/block_model.h"

namespace tolv {

PointRange fit_range(const Analysis& a) {
  return {std::max(1, a.points.fit_first_point), std::min(a.points.fit_last_point, kPointLimit)};
}

int fit_range_count(const Analysis& a) { return a.points.fit_last_point - a.points.fit_first_point + 1; }


namespace {

constexpr int kBlock = kModelBlock;

// The squares of the COUNT points from FIRST, all of the set modelled by M,
// into SQ; returns the offset of the first point that fails, or COUNT.
int block_squares(const Analysis& a, const SetModel& m, int first, int count, double* sq) {
  BlockModel s;
  evaluate_block(a, m, first, count, s);
  double fx[kBlock];
  block_fx(m, s, count, fx);
  const DataPoint* pts = &a.points.point_data(first);
  if (s.all_live) {
    // No point failed: every square in one loop without a branch, and only
    // a block with a residual out of bounds looks for its first such point.
    bool within = true;
    for (int k = 0; k < count; ++k) {
      const double r = weighted_residual(pts[k], fx[k]);
      within &= std::fabs(r) <= kResidualLimit;
      sq[k] = r * r;
    }
    if (within) return count;
  }
  for (int k = 0; k < count; ++k) {
    const double r = weighted_residual(pts[k], fx[k]);
    if (s.failed[k] || !(std::fabs(r) <= kResidualLimit)) return k;
    sq[k] = r * r;
  }
  return count;
}

// Squares held back before they are added: a few blocks' worth, so that
// the ordered sum runs over stretches long enough for its vector loop.
constexpr int kHeldSquares = 16 * kBlock;

// What a pass does with the squares beyond checking them.
enum class Squares { Added, AddedAndKept, KeptOnly };

template <Squares use>
PassOutcome pass_over(const Analysis& a, const SetModels& models, int first, int last, double* squares) {
  constexpr bool keep = use != Squares::Added;
  constexpr bool add = use != Squares::KeptOnly;
  PassOutcome o;
  double sum = 0.0;
  double held[kHeldSquares];
  int count_held = 0;
  for (int i = first; i <= last;) {
    const int j = a.points.point_set(i);
    if (j < 1 || j > kMaxDataSets) {
      o.failed = true;
      o.last_point = i;
      return o;
    }
    const int count = block_length(a, i, last);
    if (add && count_held + count > kHeldSquares) {
      sum = ordered_sum(sum, held, count_held);
      count_held = 0;
    }
    double* sq = add ? held + count_held : squares + i;
    const int good = block_squares(a, models(j), i, count, sq);
    if constexpr (add && keep) std::copy(sq, sq + good, squares + i);
    count_held += good;
    // A failed pass has no sum: the squares held are dropped.
    if (good < count) {
      o.failed = true;
      o.last_point = i + good;
      return o;
    }
    i += count;
  }
  if (add) o.sum = count_held > 0 ? ordered_sum(sum, held, count_held) : sum;
  o.last_point = first <= last ? last : 0;
  return o;
}

}  // namespace

PassOutcome squares_pass(const Analysis& a, const SetModels& models, int first, int last,
                         double* squares) {
  return squares ? pass_over<Squares::AddedAndKept>(a, models, first, last, squares)
                 : pass_over<Squares::Added>(a, models, first, last, nullptr);
}

PassOutcome unsummed_squares_pass(const Analysis& a, const SetModels& models, int first, int last,
                                  double* squares) {
  return pass_over<Squares::KeptOnly>(a, models, first, last, squares);
}

namespace {

// One data set's pass from point START of RANGE on, SUM holding the squares
// before it; no point after LAST_MOVED belongs to the set, so the squares
// from there on are BASE's, added as one stretch.
PassOutcome one_set_pass_from(const Analysis& a, const SetModel& moved, int j, const double* base,
                              PointRange range, int start, int last_moved, double sum) {
  PassOutcome o;
  const int moved_end = std::min(range.last, last_moved);
  int i = start;
  for (; i <= moved_end; ++i) {
    if (a.points.point_set(i) != j) {
      sum += base[i];
      continue;
    }
    const DataPoint& pt = a.points.point_data(i);
    NoModelRecord rec;
    bool overflow = false;
    const double r = weighted_residual(pt, model_fx(moved, pt.Xi, pt.Conc, rec, overflow));
    if (overflow || !(std::fabs(r) <= kResidualLimit)) {
      o.failed = true;
      o.last_point = i;
      return o;
    }
    sum += r * r;
  }
  if (i <= range.last) sum = ordered_sum(sum, base + i, range.last - i + 1);
  o.sum = sum;
  o.last_point = range.first <= range.last ? range.last : 0;
  return o;
}

}  // namespace

PassOutcome one_set_pass(const Analysis& a, const SetModel& moved, int j, const double* base,
                         PointRange range) {
  return one_set_pass_from(a, moved, j, base, range, range.first, range.last, 0.0);
}

void sum_base_pass(const Analysis& a, PointRange range, BasePass& base) {
  base.first_point.fill(0);
  base.last_point.fill(0);
  double sum = 0.0;
  for (int i = range.first; i <= range.last; ++i) {
    base.sum_before[static_cast<std::size_t>(i)] = sum;
    sum += base.squares[static_cast<std::size_t>(i)];
    const int j = a.points.point_set(i);
    if (j < 1 || j > kMaxDataSets) continue;
    if (base.first_point[static_cast<std::size_t>(j)] == 0) base.first_point[static_cast<std::size_t>(j)] = i;
    base.last_point[static_cast<std::size_t>(j)] = i;
  }
  if (range.first <= range.last) base.sum_before[static_cast<std::size_t>(range.last) + 1] = sum;
}

PassOutcome one_set_pass(const Analysis& a, const SetModel& moved, int j, const BasePass& base,
                         PointRange range) {
  if (range.first > range.last)
    return one_set_pass_from(a, moved, j, base.squares.data(), range, range.first, range.last, 0.0);
  const bool a_set = j >= 1 && j <= kMaxDataSets;
  const int first = a_set ? base.first_point[static_cast<std::size_t>(j)] : 0;
  const int start = first > 0 ? first : range.last + 1;
  const int last = a_set ? base.last_point[static_cast<std::size_t>(j)] : 0;
  return one_set_pass_from(a, moved, j, base.squares.data(), range, start, last,
                           base.sum_before[static_cast<std::size_t>(start)]);
}

int set_reading_slot(const Analysis& a, int slot) {
  if (slot >= 1 && slot <= 2 * kMaxDataSets) return (slot - 1) % kMaxDataSets + 1;
  if (slot > 2 * kMaxDataSets && slot <= kGeneralBase) {
    const int species = (slot - 1) / kMaxDataSets;  // 2..5
    const int j = slot - kMaxDataSets * species;
    if (!a.params.same_k(species - 1)) return j;
    return j == 1 ? -1 : 0;
  }
  if (slot > kGeneralBase && slot <= kGeneralBase + kGeneralParams) return -1;
  return 0;
}

namespace {

// What one evaluation at a point writes into the model's working values;
// within one evaluation the last write of an entry counts.
struct PointWrites {
  OneBased<double, 5> gamma, conc;
  OneBased<bool, 5> has_gamma, has_conc;
  int32_t model_error = 0;
  void gamma_(int i, double v) { gamma(i) = v; has_gamma(i) = true; }
  void conc_(int i, double v) { conc(i) = v; has_conc(i) = true; }
};

struct WritesRecord {
  PointWrites& w;
  void gamma(int i, double v) { w.gamma_(i, v); }
  void conc(int i, double v) { w.conc_(i, v); }
  void all_absent() {
    for (int i = 1; i <= 5; ++i) w.conc_(i, 0.0);
  }
};

// The writes of the point-by-point evaluation (model_sum) at point IP.
PointWrites writes_at(const Analysis& a, const ParamVector& P, int ip) {
  PointWrites w;
  w.conc_(1, 0.0);
  const int j = a.points.point_set(ip);
  if (j < 1 || j > kMaxDataSets) {
    w.model_error = 1;
    return w;
  }
  const DataPoint& pt = a.points.point_data(ip);
  WritesRecord rec{w};
  bool overflow = false;
  model_fx(set_model(a, P, j), pt.Xi, pt.Conc, rec, overflow);
  if (overflow) w.model_error = 1;
  return w;
}

}  // namespace

void leave_model_work_as_after(Analysis& a, const ParamVector& P, const PassOutcome& o) {
  if (o.last_point == 0) return;
  ModelWork& m = a.model;
  OneBased<bool, 5> gamma_set{}, conc_set{};
  int missing = 10;
  const int first = fit_range(a).first;
  // Every evaluation writes model_error and most write every entry, so the
  // walk back from the last point evaluated usually ends at once.
  for (int ip = o.last_point; ip >= first && missing > 0; --ip) {
    const PointWrites w = writes_at(a, P, ip);
    if (ip == o.last_point) m.model_error = w.model_error;
    for (int i = 1; i <= 5; ++i) {
      if (!gamma_set(i) && w.has_gamma(i)) {
        m.gamma(i) = w.gamma(i);
        gamma_set(i) = true;
        --missing;
      }
      if (!conc_set(i) && w.has_conc(i)) {
        m.species_conc(i) = w.conc(i);
        conc_set(i) = true;
        --missing;
      }
    }
  }
}

double trial_variance_of(const Analysis& a, int nvar, const PassOutcome& o) {
  return o.failed ? -1.0 : o.sum / (fit_range_count(a) - nvar + kDenominatorGuard);
}

double take_trial(Analysis& a, const ParamVector& pt, int nvar, const PassOutcome& o) {
  ++a.fit.trial_passes;
  leave_model_work_as_after(a, pt, o);
  if (o.failed) return -1.0;
  const double v = trial_variance_of(a, nvar, o);
  if (v < a.fit_work.best_variance) {
    a.fit_work.best_variance = v;
    a.fit_work.best_params = pt;
  }
  return v;
}

}  // namespace tolv
