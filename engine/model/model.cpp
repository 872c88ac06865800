#include "model/model.h"

#include <algorithm>
#include <cmath>

#include "model/point_derivatives.h"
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
