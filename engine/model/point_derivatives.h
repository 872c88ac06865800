// The entries of dFX/dP at one point of a data set, formed from the
// evaluation's monomer exponent and species concentrations (see
// derivative_row.h for the row's compact form).
#pragma once

#include "model/derivative_row.h"
#include "model/model_exponents.h"
#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// What the derivative rows of set J take from the parameters and the set's
// factors: the same at every point of the set, so read once per block.
struct RowConstants {
  int j = 0;
  double cf = 0.0, ln_cf = 0.0, b = 0.0, speed_factor = 0.0, x0 = 0.0, delta_y = 0.0;
  double n[4] = {};        // N_i of species 2..5
  int ln_k_slots[4] = {};  // the Ln K slots of species 2..5
};

inline RowConstants row_constants(const Analysis& a, const ParamVector& P, int j) {
  RowConstants k;
  k.j = j;
  k.cf = a.sets.conc_factors(j);
  k.ln_cf = a.sets.ln_conc_factors(j);
  k.b = P(kSlotB);
  k.speed_factor = a.sets.speed_factors(j);
  k.x0 = a.sets.X0(j);
  k.delta_y = P(j);
  for (int i = 2; i <= 5; ++i) {
    k.n[i - 2] = P(300 + i);
    k.ln_k_slots[i - 2] = ln_k_slot(a, i, j);
  }
  return k;
}

// The entries of a row, in their order: DeltaY, Ln A, sigma1, then N_i and
// Ln K_i for species 2..5, then B.
inline constexpr int kEntryDeltaY = 0;
inline constexpr int kEntryLnA = 1;
inline constexpr int kEntrySigma = 2;
inline constexpr int kEntryB = DerivativeRow::kMaxEntries - 1;
constexpr int entry_of_n(int i) { return 3 + 2 * (i - 2); }
constexpr int entry_of_ln_k(int i) { return 4 + 2 * (i - 2); }

// The entries of dFX/dP at point PT of set K.j from the evaluation's monomer
// exponent GAMMA1 and species concentrations C.  Inlined into the fit's
// block pass, where a call per point cost more than the row itself.
[[gnu::always_inline]] inline void fill_derivative_row(const RowConstants& k, const DataPoint& pt, double gamma1,
                                                      const OneBased<double, 5>& c, DerivativeRow& row) {
  const double sum_nc = c(1) + k.n[0] * c(2) + k.n[1] * c(3) + k.n[2] * c(4) + k.n[3] * c(5);

  int n = 0;
  auto put = [&row, &n](int slot, double value) {
    row.slot[n] = slot;
    row.value[n] = value;
    ++n;
  };
  put(k.j, 1.0 + 2.0 * k.b * k.cf * sum_nc);
  put(50 + k.j, sum_nc);
  put(kSlotSigma, k.speed_factor * (pt.Xi - k.x0) * sum_nc);
  for (int i = 2; i <= 5; ++i) {
    put(300 + i, c(i) * (gamma1 + k.ln_cf));
    put(k.ln_k_slots[i - 2], c(i));
  }
  put(kSlotB, -2.0 * k.cf * (pt.Conc - k.delta_y) * sum_nc);
  row.count = n;
}

// The slots of the rows of working set J at param_values; the same at every
// point.
inline void derivative_row_slots(const Analysis& a, int j, DerivativeRow& row) {
  const DataPoint any{};
  fill_derivative_row(row_constants(a, a.params.param_values, j), any, 0.0, OneBased<double, 5>{}, row);
}

}  // namespace tolv
