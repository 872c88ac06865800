#include "model/block_model.h"

#include <algorithm>

#include "model/wide_loops.h"

namespace tolv {

namespace {

// Every point is live so far: each step a plain loop over the block, the
// exponentials a row at a time.  Above the absent cut exp is never cut off
// as underflowing.
TOLV_INLINED_INTO_WIDE_LOOPS void plain_monomers(int count, BlockModel& s) {
  std::fill_n(s.live, count, true);
  std::fill_n(s.failed, count, false);
  model_exp_row(s.gamma1, s.conc[0], count);
}

// C[k] = species_of(G[k]) for the COUNT points, the exponentials a row at a
// time; an exponent below the cut gives an exact 0 as species_of gives it,
// its place in the row (G is the caller's scratch) taken by an argument
// that costs nothing.  UNDER counts the exponents below the cut.  Each test
// is selected rather than branched on, so that the loops are vector loops.
TOLV_INLINED_INTO_WIDE_LOOPS void species_row(double* g, double* c, int count, int under) {
  if (under == 0) return model_exp_row(g, c, count);
  double cut[kModelBlock];
  for (int k = 0; k < count; ++k) {
    cut[k] = g[k];
    g[k] = cut[k] < kUnderflowExponent ? -1.0 : cut[k];
  }
  model_exp_row(g, c, count);
  for (int k = 0; k < count; ++k) c[k] = cut[k] < kUnderflowExponent ? 0.0 : c[k];
}

// model_fx's tests point by point, so that an exponent that is not a
// number takes the same way through them.
TOLV_INLINED_INTO_WIDE_LOOPS void tested_monomers(int count, BlockModel& s) {
  for (int k = 0; k < count; ++k) {
    const double g = s.gamma1[k];
    const bool absent = g <= kAbsentExponent;
    s.failed[k] = !absent && g > kOverflowExponent;
    s.live[k] = !absent && !s.failed[k];
    s.any_failed = s.any_failed || s.failed[k];
    s.conc[0][k] = s.live[k] ? species_of(g) : 0.0;
  }
}

// Species SP of every live point; a point whose exponent overflows fails
// and takes no further species.
TOLV_INLINED_INTO_WIDE_LOOPS void add_species(const SetModel& m, int sp, int count, BlockModel& s) {
  // The tests counted rather than and-ed, in the loop that forms the
  // exponents, so that it is one vector loop.
  double g[kModelBlock];
  int over = 0, under = 0;
  for (int k = 0; k < count; ++k) {
    g[k] = species_exponent(m, sp, s.gamma1[k]);
    over += g[k] > kOverflowExponent;
    under += g[k] < kUnderflowExponent;
  }
  double* c = s.conc[sp + 1];
  if (s.all_live) {
    if (over == 0) {
      species_row(g, c, count, under);
      return;
    }
    s.all_live = false;
  }
  for (int k = 0; k < count; ++k) {
    if (s.live[k] && g[k] > kOverflowExponent) {
      s.failed[k] = true;
      s.live[k] = false;
      s.any_failed = true;
    }
    c[k] = s.live[k] ? species_of(g[k]) : 0.0;
  }
}

}  // namespace

TOLV_WIDE_LOOPS void evaluate_block(const Analysis& a, const SetModel& m, int first, int count, BlockModel& s) {
  const DataPoint* pts = &a.points.point_data(first);
  // Not "g <= absent || g > overflow", so that a NaN is not plain; both
  // tests of every point are made, without a branch, and counted, so the
  // loop is one vector loop.
  int plain_points = 0;
  for (int k = 0; k < count; ++k) {
    const double g = monomer_exponent(m, pts[k].Xi, pts[k].Conc);
    s.gamma1[k] = g;
    plain_points += (g > kAbsentExponent) & (g <= kOverflowExponent);
  }
  const bool plain = plain_points == count;
  s.any_failed = false;
  s.all_live = plain;
  if (plain)
    plain_monomers(count, s);
  else
    tested_monomers(count, s);
  for (int p = 0; p < m.present_count; ++p) add_species(m, m.present[p], count, s);
}

TOLV_WIDE_LOOPS void block_fx(const SetModel& m, const BlockModel& s, int count, double* fx) {
  if (s.all_live) {
    for (int k = 0; k < count; ++k) fx[k] = m.d + s.conc[0][k];
    for (int p = 0; p < m.present_count; ++p) {
      const double* c = s.conc[m.present[p] + 1];
      for (int k = 0; k < count; ++k) fx[k] += c[k];
    }
    return;
  }
  for (int k = 0; k < count; ++k) fx[k] = s.live[k] ? m.d + s.conc[0][k] : m.d;
  for (int p = 0; p < m.present_count; ++p) {
    const double* c = s.conc[m.present[p] + 1];
    for (int k = 0; k < count; ++k)
      if (s.live[k]) fx[k] += c[k];
  }
}

void zero_absent_species(const SetModel& m, int count, BlockModel& s) {
  bool present[4] = {};
  for (int p = 0; p < m.present_count; ++p) present[m.present[p]] = true;
  for (int sp = 0; sp < 4; ++sp)
    if (!present[sp]) std::fill_n(s.conc[sp + 1], count, 0.0);
}

}  // namespace tolv
