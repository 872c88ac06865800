/*
 * Turns runs of data points into residuals and additions to the sums of the normal equations.
 * add_block lets the plain evaluator try each block first and evaluates the block again in general
 * form when that one declines. The plain path hands whole columns to the sums, the general path
 * one row at a time. Both leave the newest usable derivative row in last_row_, which belongs to
 * the caller and carries over into the next block, so blocks have to be added in point order.
 */
#include "fit/fit_block.h"

#include "model/block_model.h"
#include "model/point_derivatives.h"
#include "model/wide_loops.h"

namespace tolv {

namespace {

// Gathers one point's values from the per-species arrays. The result counts species from 1 and
// s.conc from 0, so conc(1) is s.conc[0][k].
OneBased<double, 5> point_species(const BlockModel& s, int k) {
  OneBased<double, 5> conc;
  for (int i = 1; i <= 5; ++i) conc(i) = s.conc[i - 1][k];
  return conc;
}

// A column that is a value of the evaluation as it is.  As a loop (or a
// call to memcpy) the compiler makes the copy a string instruction whose
// start-up costs more than the copy; a whole block's, unrolled, is a few
// vector moves.
TOLV_INLINED_INTO_WIDE_LOOPS void copy_column(const double* from, int count, double* to) {
  if (count == kFitBlock) {
#pragma GCC unroll 64
    for (int k = 0; k < kFitBlock; ++k) to[k] = from[k];
    return;
  }
  for (int k = 0; k < count; ++k) to[k] = from[k];
}

}  // namespace

// Its loops are elementwise, so each instruction set's copy gives the same
// bits (see wide_loops.h).
TOLV_WIDE_LOOPS bool evaluate_plain_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                                          const RowPicks& picks, double* r, BlockColumns& columns,
                                          DerivativeRow& last) {
  constexpr int kMax = kFitBlock;
  // Refused before any work: the local arrays hold kFitBlock values, and without analytic
  // derivatives no point would have a row.
  if (count < 1 || count > kMax || !a.params.analytic_derivs) return false;
  BlockModel s;
  evaluate_block(a, m, first, count, s);
  // One failed point turns the whole block away, because a column cannot borrow a row from an
  // earlier point. Nothing has been written to r, columns or last yet, so the caller can start
  // over.
  if (s.any_failed) return false;
  zero_absent_species(m, count, s);
  double fx[kMax];
  block_fx(m, s, count, fx);
  const double* gamma1 = s.gamma1;
  const auto& c = s.conc;
  double sum_nc[kMax];
  const RowConstants rk = row_constants(a, a.params.param_values, j);
  for (int k = 0; k < count; ++k) {
    const DataPoint& pt = a.points.point_data(first + k);
    r[k] = (pt.Conc - fx[k]) / pt.Weight;
    // The first species has coefficient 1, so the indices are shifted by one: n[0] goes with c[1],
    // n[3] with c[4].
    sum_nc[k] = c[0][k] + rk.n[0] * c[1][k] + rk.n[1] * c[2][k] + rk.n[2] * c[3][k] + rk.n[3] * c[4][k];
  }
  // Each column by the expression of its entry in fill_derivative_row.
  for (int t = 0; t < picks.count; ++t) {
    double* v = columns.value[static_cast<std::size_t>(t)].data();
    const int e = picks.entry[static_cast<std::size_t>(t)];
    if (e == kEntryDeltaY) {
      for (int k = 0; k < count; ++k) v[k] = 1.0 + 2.0 * rk.b * rk.cf * sum_nc[k];
    } else if (e == kEntryLnA) {
      copy_column(sum_nc, count, v);
    } else if (e == kEntrySigma) {
      for (int k = 0; k < count; ++k) v[k] = rk.speed_factor * (a.points.point_data(first + k).Xi - rk.x0) * sum_nc[k];
    } else if (e == kEntryB) {
      for (int k = 0; k < count; ++k)
        v[k] = -2.0 * rk.cf * (a.points.point_data(first + k).Conc - rk.delta_y) * sum_nc[k];
    } else {
      // The remaining entries come in pairs, one pair per species from 2 on: e = 3 and 4 give i =
      // 2, e = 5 and 6 give i = 3. The comparison with entry_of_n tells the two of a pair apart.
      const int i = (e - 3) / 2 + 2;
      const double* ci = c[i - 1];
      if (e == entry_of_n(i)) {
        for (int k = 0; k < count; ++k) v[k] = ci[k] * (gamma1[k] + rk.ln_cf);
      } else {
        copy_column(ci, count, v);
      }
    }
  }
  // Only the final point needs its whole row, since a later block whose first points fail adds
  // that row in their place.
  const int k = count - 1;
  fill_derivative_row(rk, a.points.point_data(first + k), gamma1[k], point_species(s, k), last);
  return true;
}

void evaluate_general_block(const Analysis& a, const SetModel& m, int j, int first, int count, double* r,
                            bool* fresh, DerivativeRow* rows) {
  BlockModel s;
  evaluate_block(a, m, first, count, s);
  zero_absent_species(m, count, s);
  double fx[kModelBlock];
  block_fx(m, s, count, fx);
  const RowConstants row_k = row_constants(a, a.params.param_values, j);
  for (int k = 0; k < count; ++k) {
    const DataPoint& pt = a.points.point_data(first + k);
    r[k] = (pt.Conc - fx[k]) / pt.Weight;
    // A failed point still has its residual set above, but its entry in rows keeps old contents,
    // so fresh[k] must be tested before rows[k] is read.
    fresh[k] = a.params.analytic_derivs && !s.failed[k];
    if (fresh[k]) fill_derivative_row(row_k, pt, s.gamma1[k], point_species(s, k), rows[k]);
  }
}

int FitBlocks::add_block(int first, int last, double* r) {
  const int j = a_.points.point_set(first);
  // With no working set there is no model to evaluate, so the point counts as failed with a fitted
  // value of 0: Conc 10 and Weight 2 give a residual of 5, added with the last good row.
  if (j < 1 || j > kMaxDataSets) {
    const DataPoint& pt = a_.points.point_data(first);
    r[0] = (pt.Conc - 0.0) / pt.Weight;
    fresh_[0] = false;
    add_general_block(1, r);
    return 1;
  }
  const int count = block_length(a_, first, last);
  if (add_plain_block(j, first, count, r)) return count;
  // The plain attempt has left r and the sums untouched, so no point is added twice.
  evaluate_general_block(a_, models_(j), j, first, count, r, fresh_.data(), rows_.data());
  add_general_block(count, r);
  return count;
}

bool FitBlocks::add_plain_block(int j, int first, int count, double* r) {
  // Must precede the evaluation, which reads picks_ to know which columns to form.
  take_set(j);
  DerivativeRow last;
  if (!evaluate_plain_block(a_, models_(j), j, first, count, picks_, r, columns_, last)) return false;
  sums_.add_columns(set_entries_, columns_, r, count);
  last_row_ = last;
  return true;
}

// The rows of one set's points all name the same slots, so their fitted
// entries are found once per block, and once for the row carried in from
// before it.
void FitBlocks::add_general_block(int count, double* r) {
  // Points that fail before the block's first good one use the row carried in. With fresh_ =
  // false, true, false, point 0 adds the carried row and points 1 and 2 both add rows_[1].
  const DerivativeRow* row = &last_row_;
  FittedEntries block_entries;
  bool block_entries_known = false;
  FittedEntries earlier_entries;
  bool earlier_entries_known = false;
  std::array<int, DerivativeRow::kMaxEntries> pos;
  std::array<double, DerivativeRow::kMaxEntries> d;
  for (int k = 0; k < count; ++k) {
    if (fresh_[static_cast<std::size_t>(k)]) row = &rows_[static_cast<std::size_t>(k)];
    const bool from_block = row != &last_row_;
    FittedEntries& entries = from_block ? block_entries : earlier_entries;
    bool& known = from_block ? block_entries_known : earlier_entries_known;
    if (!known) {
      entries = fitted_entries(*row, fit_position_);
      known = true;
    }
    for (int t = 0; t < entries.m; ++t) {
      pos[t] = entries.pos[t];
      d[t] = row->value[entries.entry[t]];
    }
    sums_.add(pos.data(), d.data(), entries.m, r[k]);
  }
  // Copied rather than pointed to, because the next general block overwrites rows_. When no point
  // succeeded, the carried row simply stays.
  if (row != &last_row_) last_row_ = *row;
}

// Renews the picks only when the set changes, so fit_position_ must stay the same while this
// object is in use. entries_set_ starts at 0, which add_block never passes, so the first call
// fills them.
void FitBlocks::take_set(int j) {
  if (entries_set_ == j) return;
  DerivativeRow slots;
  derivative_row_slots(a_, j, slots);
  set_entries_ = fitted_entries(slots, fit_position_);
  picks_.count = set_entries_.m;
  picks_.entry = set_entries_.entry;
  entries_set_ = j;
}

}  // namespace tolv
