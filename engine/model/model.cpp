#include "model/model.h"

#include <algorithm>
#include <cmath>

#include "model/block_model.h"
#include "model/point_row.h"
#include "model/model_exponents.h"
#include "output/output_file.h"
#include "setup/reference_positions.h"

namespace tolv {

namespace {

bool valid_set(int j) { return j >= 1 && j <= kMaxDataSets; }

void fail(Analysis& a, int32_t& err) {
  err = 1;
  a.model.model_error = 1;
}

}  // namespace

// Keeps what the evaluation forms in the model's working values.
struct WorkRecord {
  ModelWork& m;
  void gamma(int i, double v) { m.gamma(i) = v; }
  void conc(int i, double v) { m.species_conc(i) = v; }
  void all_absent() { m.species_conc.fill(0.0); }
};

double model_sum(Analysis& a, const ParamVector& P, int32_t& err, int j, double x, double y) {
  return model_sum(a, set_model(a, P, j), err, x, y);
}

double model_sum(Analysis& a, const SetModel& m, int32_t& err, double x, double y) {
  WorkRecord rec{a.model};
  bool overflow = false;
  const double fx = model_fx(m, x, y, rec, overflow);
  if (overflow) fail(a, err);
  return fx;
}

void ensure_reference_positions(Analysis& a) {
  if (a.sets.ref_positions_done) return;
  OutputFile out(a);
  set_reference_positions(a, out);
}

namespace {

// eval_model once the reference positions are set; MODEL_OF(j) gives set
// j's model.
template <typename ModelOf>
double eval_at_point(Analysis& a, int32_t& err, int ip, const ModelOf& model_of) {
  a.model.species_conc(1) = 0.0;
  a.model.model_error = 0;
  const int j = a.points.point_set(ip);
  // A point of no working data set has no parameters to evaluate with.
  if (!valid_set(j)) {
    fail(a, err);
    return 0.0;
  }
  const DataPoint& pt = a.points.point_data(ip);
  return model_sum(a, model_of(j), err, pt.Xi, pt.Conc);
}

}  // namespace

double eval_model(Analysis& a, const ParamVector& P, int32_t& err, int ip) {
  ensure_reference_positions(a);
  return eval_at_point(a, err, ip, [&](int j) { return set_model(a, P, j); });
}

double eval_model_trial(Analysis& a, const ParamVector& P, int32_t& err) {
  DataPoint& scratch = a.points.point_data(kScratchPoint);
  scratch.Conc = a.model.gx_conc;
  const int j = a.model.gx_set;
  if (!valid_set(j)) {
    fail(a, err);
    return -a.model.gx_conc;
  }
  return model_sum(a, P, err, j, scratch.Xi, scratch.Conc) - a.model.gx_conc;
}

namespace {

// What the derivative rows of set J take from the parameters and the set's
// factors: the same at every point of the set, so read once per block.
struct RowConstants {
  int j = 0;
  double cf = 0.0, ln_cf = 0.0, b = 0.0, speed_factor = 0.0, x0 = 0.0, delta_y = 0.0;
  double n[4] = {};        // N_i of species 2..5
  int ln_k_slots[4] = {};  // the Ln K slots of species 2..5
};

RowConstants row_constants(const Analysis& a, const ParamVector& P, int j) {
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
constexpr int kEntrySigma = 2;
constexpr int kEntryB = DerivativeRow::kMaxEntries - 1;
constexpr int entry_of_n(int i) { return 3 + 2 * (i - 2); }
constexpr int entry_of_ln_k(int i) { return 4 + 2 * (i - 2); }

// The entries of dFX/dP at a point of set J from the evaluation's monomer
// exponent and species concentrations.  Inlined into the fit's block pass,
// where a call per point cost more than the row itself.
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

}  // namespace

int eval_model_derivs_row(Analysis& a, const ParamVector& P, int32_t& err, int ip,
                          DerivativeRow& row) {
  if (!a.params.analytic_derivs) return -1;
  const int j = a.points.point_set(ip);
  if (!valid_set(j) || a.model.model_error != 0) {
    err = 1;
    return 0;
  }
  fill_derivative_row(row_constants(a, P, j), a.points.point_data(ip), a.model.gamma(1), a.model.species_conc,
                      row);
  return 1;
}

namespace {

OneBased<double, 5> point_species(const BlockModel& s, int k) {
  OneBased<double, 5> conc;
  for (int i = 1; i <= 5; ++i) conc(i) = s.conc[i - 1][k];
  return conc;
}

}  // namespace

void residual_rows_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                         double* r, bool* fresh, DerivativeRow* rows) {
  BlockModel s;
  evaluate_block(a, m, first, count, s);
  zero_absent_species(m, count, s);
  double fx[kModelBlock];
  block_fx(m, s, count, fx);
  const RowConstants row_k = row_constants(a, a.params.param_values, j);
  for (int k = 0; k < count; ++k) {
    const DataPoint& pt = a.points.point_data(first + k);
    r[k] = (pt.Conc - fx[k]) / pt.Weight;
    fresh[k] = a.params.analytic_derivs && !s.failed[k];
    if (fresh[k]) fill_derivative_row(row_k, pt, s.gamma1[k], point_species(s, k), rows[k]);
  }
}

void derivative_row_slots(const Analysis& a, int j, DerivativeRow& row) {
  const DataPoint any{};
  fill_derivative_row(row_constants(a, a.params.param_values, j), any, 0.0, OneBased<double, 5>{}, row);
}

bool residual_columns_block(const Analysis& a, const SetModel& m, int j, int first, int count,
                            const RowPicks& picks, double* r, BlockColumns& columns, DerivativeRow& last) {
  constexpr int kMax = kResidualBlock;
  if (count < 1 || count > kMax || !a.params.analytic_derivs) return false;
  BlockModel s;
  evaluate_block(a, m, first, count, s);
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
    sum_nc[k] = c[0][k] + rk.n[0] * c[1][k] + rk.n[1] * c[2][k] + rk.n[2] * c[3][k] + rk.n[3] * c[4][k];
  }
  // Each column by the expression of its entry in fill_derivative_row.
  for (int t = 0; t < picks.count; ++t) {
    double* v = columns.value[static_cast<std::size_t>(t)].data();
    const int e = picks.entry[static_cast<std::size_t>(t)];
    if (e == 0) {
      for (int k = 0; k < count; ++k) v[k] = 1.0 + 2.0 * rk.b * rk.cf * sum_nc[k];
    } else if (e == 1) {
      for (int k = 0; k < count; ++k) v[k] = sum_nc[k];
    } else if (e == kEntrySigma) {
      for (int k = 0; k < count; ++k) v[k] = rk.speed_factor * (a.points.point_data(first + k).Xi - rk.x0) * sum_nc[k];
    } else if (e == kEntryB) {
      for (int k = 0; k < count; ++k)
        v[k] = -2.0 * rk.cf * (a.points.point_data(first + k).Conc - rk.delta_y) * sum_nc[k];
    } else {
      const int i = (e - 3) / 2 + 2;
      const double* ci = c[i - 1];
      if (e == entry_of_n(i)) {
        for (int k = 0; k < count; ++k) v[k] = ci[k] * (gamma1[k] + rk.ln_cf);
      } else {
        for (int k = 0; k < count; ++k) v[k] = ci[k];
      }
    }
  }
  const int k = count - 1;
  fill_derivative_row(rk, a.points.point_data(first + k), gamma1[k], point_species(s, k), last);
  return true;
}

int eval_model_derivs(Analysis& a, const ParamVector& P, int32_t& err, int ip, ParamVector& drow) {
  DerivativeRow row;
  const int status = eval_model_derivs_row(a, P, err, ip, row);
  if (status != 1) return status;
  drow.fill(0.0);
  for (int k = 0; k < row.count; ++k) drow(row.slot[k]) = row.value[k];
  return 1;
}

void point_residual(Analysis& a, int ip, const ParamVector& P, double& r, int32_t& err) {
  const double fx = eval_model(a, P, err, ip);
  const DataPoint& pt = a.points.point_data(ip);
  r = (pt.Conc - fx) / pt.Weight;
}

void point_residual_derivs(Analysis& a, const SlotFlags& /*vary*/, double& r, ParamVector& drow, int ip) {
  int32_t e = 0;  // a failure shows in model_error only; the row is then left as it was
  const ParamVector& P = a.params.param_values;
  const double fx = eval_model(a, P, e, ip);
  eval_model_derivs(a, P, e, ip, drow);
  const DataPoint& pt = a.points.point_data(ip);
  r = (pt.Conc - fx) / pt.Weight;
}

}  // namespace tolv
