/*
 * Evaluates the model one value at a time through model_fx, leaving exponents and concentrations
 * in the shared a.model; overflow sets both err and model_error, which nothing here clears.
 */
#include "model/model.h"

#include "model/model_exponents.h"
#include "output/output_file.h"
#include "setup/reference_positions.h"

namespace tolv {

namespace {

// Sets count from 1, so gx_set's initial 0 is refused.
bool valid_set(int j) { return j >= 1 && j <= kMaxDataSets; }

void fail(Analysis& a, int32_t& err) {
  err = 1;
  a.model.model_error = 1;
}

}  // namespace

// Keeps what the evaluation forms in the model's working values.
struct WorkRecord {
  // Without kSkipsAbsentSpecies here, model_fx visits all four associated species, so exact zeros
  // overwrite an earlier evaluation's concentrations.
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

// Needs gx_conc, gx_set and the scratch Xi set beforehand. With gx_conc 2.0 and FX 2.5 it returns
// 0.5, which GX adds to reach 2.5.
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

}  // namespace tolv
