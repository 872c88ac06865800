/*
 * Evaluates the model at one point and turns the working values this leaves in a.model into a
 * derivative row and a weighted residual. Order matters: eval_model clears model_error and forms
 * the values, and eval_model_derivs_row then reads gamma(1) and species_conc, so evaluating
 * another point in between would mix two points in one row.
 */
#include "engine/support/point_model.h"

#include "model/model.h"
#include "model/model_exponents.h"
#include "model/point_derivatives.h"

namespace tolv::test {

namespace {

bool valid_set(int j) { return j >= 1 && j <= kMaxDataSets; }

}  // namespace

double eval_model(Analysis& a, const ParamVector& P, int32_t& err, int ip) {
  ensure_reference_positions(a);
  a.model.species_conc(1) = 0.0;
  a.model.model_error = 0;
  const int j = a.points.point_set(ip);
  // A point of no working data set has no parameters to evaluate with.
  if (!valid_set(j)) {
    err = 1;
    a.model.model_error = 1;
    return 0.0;
  }
  const DataPoint& pt = a.points.point_data(ip);
  return model_sum(a, P, err, j, pt.Xi, pt.Conc);
}

int eval_model_derivs_row(Analysis& a, const ParamVector& P, int32_t& err, int ip, DerivativeRow& row) {
  if (!a.params.analytic_derivs) return -1;
  const int j = a.points.point_set(ip);
  // A model_error left by eval_model stops here, before row is written, so its stale working
  // values are not used.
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
  // Slots missing from the compact row are zero derivatives. Clearing waits for the status test,
  // so a failed point keeps the earlier row.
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

}  // namespace tolv::test
