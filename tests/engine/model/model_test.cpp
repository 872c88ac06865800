/*
 * Checks the model's value and its derivatives against a formula written out separately and
 * against finite differences. Each test starts from the small analysis the fixture builds and
 * changes only the slots it needs. An evaluation leaves species concentrations, exponents and an
 * error flag in the shared model state, so a derivative call has to come after an evaluation of
 * the same point with the same parameters. Error flags are zeroed by the tests before use, as the
 * engine only raises them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/model/model_fixture.h"
#include "engine/support/point_model.h"
#include "model/model_exponents.h"

namespace tolv::test {
namespace {

using ModelEval = ModelTest;

// FX written out term by term for a point, independently of the engine.
double expected_fx(const Analysis& a, int ip) {
  const ParamVector& p = a.params.param_values;
  const DataPoint& pt = a.points.point_data(ip);
  const int j = a.points.point_set(ip);
  // For point 4 this is 2.2 * 1.3 * 0 - 1.6 - 2 * 0.05 * 2.5 * (0.30 + 0.02) = -1.68.
  const double g1 = p(301) * a.sets.speed_factors(j) * (pt.Xi - a.sets.X0(j)) + p(50 + j) -
                    2 * p(306) * a.sets.conc_factors(j) * (pt.Conc - p(j));
  double fx = p(j) + std::exp(g1);
  for (int i = 2; i <= 5; ++i) {
    // The flags run from 1 to 4 for species 2 to 5. With the fixture's flags, set 2 reads slot 101
    // for species 2 but slot 152 for species 3.
    const int k = a.params.same_k(i - 1) ? 1 : j;
    // The last term vanishes for set 1, whose factor is 1; for set 2 it adds ln 2.5 to the dimer's
    // exponent.
    fx += std::exp(p(300 + i) * g1 + p(50 * i + k) + (p(300 + i) - 1) * a.sets.ln_conc_factors(j));
  }
  return fx;
}

TEST_F(ModelEval, MatchesTheModelForEveryPoint) {
  for (int ip = 1; ip <= 5; ++ip) {
    int32_t err = 0;
    const double fx = eval_model(a, a.params.param_values, err, ip);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(fx, expected_fx(a, ip), 1e-12 * std::fabs(fx)) << "point " << ip;
  }
}

TEST_F(ModelEval, DefaultConstantsLeaveOnlyTheMonomer) {
  ParamVector& p = a.params.param_values;
  // These slots are the four constants' blocks of 50. The value is so negative that exp underflows
  // to exactly 0, which lets the species be compared with 0 below.
  for (int s = 101; s <= 300; ++s) p(s) = -9999.990234375;
  int32_t err = 0;
  const double fx = eval_model(a, p, err, 4);
  const DataPoint& pt = a.points.point_data(4);
  const double g1 = p(301) * 1.3 * (pt.Xi - 6.92) + p(52) - 2 * p(306) * 2.5 * (pt.Conc - p(2));
  EXPECT_DOUBLE_EQ(fx, p(2) + std::exp(g1));
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(a.model.species_conc(i), 0.0);
}

TEST_F(ModelEval, CommonConstantUsesTheFirstSetsSlot) {
  ParamVector& p = a.params.param_values;
  p(102) = 5.0;  // would change set 2's value if it were used
  int32_t err = 0;
  const double common = eval_model(a, p, err, 4);
  a.params.same_k(1) = false;
  // Now that the constant is separate, set 2 reads slot 102; giving it slot 101's value must
  // reproduce the common result.
  p(102) = p(101);
  EXPECT_DOUBLE_EQ(eval_model(a, p, err, 4), common);
  p(102) = 0.2;
  EXPECT_NE(eval_model(a, p, err, 4), common);
}

// Guards on the monomer exponent: at -88 every species is absent (not an
// error); just above 88 the evaluation fails.
TEST_F(ModelEval, ExponentGuards) {
  ParamVector& p = a.params.param_values;
  // With B and sigma1 at 0 the monomer exponent is exactly the Ln A slot, so each case sets it
  // directly.
  p(306) = 0.0;
  p(301) = 0.0;
  struct Case {
    double gamma1;
    int32_t err;
  };
  for (const Case c : {Case{-88.0, 0}, Case{-88.0001, 0}, Case{88.0001, 1}}) {
    p(51) = c.gamma1;
    int32_t err = 0;
    const double fx = eval_model(a, p, err, 1);
    EXPECT_EQ(err, c.err) << c.gamma1;
    EXPECT_EQ(a.model.model_error, c.err) << c.gamma1;
    EXPECT_EQ(fx, p(1)) << c.gamma1;
    if (c.err == 0) {
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.model.species_conc(i), 0.0);
    }
  }
}

TEST_F(ModelEval, OverflowOfAnOligomerFails) {
  ParamVector& p = a.params.param_values;
  // At point 3 the monomer exponent is 0.22 - 1.2 - 0.074 = -1.054, so the hexamer's is 6 * -1.054
  // + 95, about 88.68, only just over the limit.
  p(251) = 95.0;  // Ln K5 pushes the hexamer's exponent past 88
  int32_t err = 0;
  eval_model(a, p, err, 3);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(a.model.model_error, 1);
  // The next evaluation starts afresh, but ERR is never cleared by the model.
  p(251) = -2.0;
  eval_model(a, p, err, 3);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(a.model.model_error, 0);
}

TEST_F(ModelEval, PointOfNoWorkingSetFailsWithoutReadingOutside) {
  // 0 and 51 lie just outside the 50 slots of a block.
  for (const int set : {0, 51, -3, 1000000}) {
    a.points.point_set(2) = set;
    int32_t err = 0;
    eval_model(a, a.params.param_values, err, 2);
    EXPECT_EQ(err, 1) << set;
    EXPECT_EQ(a.model.model_error, 1) << set;
  }
}

TEST_F(ModelEval, SetsReferencePositionsOnFirstUseWithTheirLogLines) {
  a.sets.ref_positions_done = false;
  // Cleared so that 6.92 can only come from point 4, the first of set 2, although the point
  // evaluated belongs to set 1.
  a.sets.X0(2) = 0.0;
  int32_t err = 0;
  eval_model(a, a.params.param_values, err, 1);
  EXPECT_TRUE(a.sets.ref_positions_done);
  EXPECT_DOUBLE_EQ(a.sets.X0(2), 6.92);
  const auto lines = read_lines(dir.file("out.log"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], " Reference position value for data set 1 is:            6.900000");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], " Reference position value for data set 2 is:            6.920000");
}

// Every analytic derivative against a central difference of FX in its slot,
// with Y held fixed, for both data sets (one with CF != 1), common and
// separate constants; every other slot must stay 0.
TEST_F(ModelEval, DerivativesMatchFiniteDifferencesForEverySlotKind) {
  for (int ip : {2, 5}) {
    ParamVector p = a.params.param_values;
    int32_t err = 0;
    eval_model(a, p, err, ip);
    ParamVector drow;
    // A filler other than 0 shows that the routine clears the unused slots itself.
    drow.fill(-7.0);
    // Taken before the differences below, whose evaluations overwrite the model state.
    ASSERT_EQ(eval_model_derivs(a, p, err, ip, drow), 1);
    const int j = a.points.point_set(ip);
    std::vector<int> slots = {j, 50 + j, 101, 150 + j, 201, 251, 301, 302, 303, 304, 305, 306};
    for (int s : slots) {
      // The step grows with the parameter but never falls below 1e-6, so B at 0.05 still gets a
      // usable one.
      const double h = 1e-6 * std::max(1.0, std::fabs(p(s)));
      ParamVector up = p, down = p;
      up(s) += h;
      down(s) -= h;
      int32_t e = 0;
      const double fd = (eval_model(a, up, e, ip) - eval_model(a, down, e, ip)) / (2 * h);
      EXPECT_NEAR(drow(s), fd, 1e-6 * std::max(1.0, std::fabs(fd))) << "point " << ip << " slot " << s;
    }
    for (int s = 1; s <= 400; ++s) {
      if (std::find(slots.begin(), slots.end(), s) == slots.end()) {
        EXPECT_EQ(drow(s), 0.0) << "slot " << s;
      }
    }
  }
}

TEST_F(ModelEval, CompactRowHoldsTheSameEntriesAsTheFullRow) {
  for (int ip = 1; ip <= 5; ++ip) {
    int32_t err = 0;
    const ParamVector& p = a.params.param_values;
    eval_model(a, p, err, ip);
    ParamVector drow;
    eval_model_derivs(a, p, err, ip, drow);
    DerivativeRow row;
    ASSERT_EQ(eval_model_derivs_row(a, p, err, ip, row), 1);
    ParamVector scattered;
    // Entries are assigned, not added, so a slot listed twice with partial values would fail the
    // comparison.
    for (int k = 0; k < row.count; ++k) scattered(row.slot[k]) = row.value[k];
    for (int s = 1; s <= 400; ++s) EXPECT_EQ(scattered(s), drow(s)) << "point " << ip << " slot " << s;
  }
}

TEST_F(ModelEval, StoichiometryDerivativeWithoutConcentrationFactor) {
  int32_t err = 0;
  const ParamVector& p = a.params.param_values;
  eval_model(a, p, err, 1);  // set 1 has CF = 1
  ParamVector drow;
  eval_model_derivs(a, p, err, 1, drow);
  for (int i = 2; i <= 5; ++i)
    EXPECT_DOUBLE_EQ(drow(300 + i), a.model.species_conc(i) * a.model.gamma(1));
}

TEST_F(ModelEval, DerivativesRefusedAfterAFailedEvaluation) {
  ParamVector p = a.params.param_values;
  p(51) = 90.0;
  int32_t err = 0;
  eval_model(a, p, err, 1);
  ParamVector drow;
  drow.fill(3.0);
  // A fresh flag, so the 1 expected below must come from the failure kept in the model state.
  int32_t derr = 0;
  EXPECT_EQ(eval_model_derivs(a, p, derr, 1, drow), 0);
  EXPECT_EQ(derr, 1);
  EXPECT_EQ(drow(1), 3.0);  // left as it was
}

TEST_F(ModelEval, ResidualIsWeightedDifference) {
  a.points.point_data(3).Weight = 2.0;
  double r = 0.0;
  int32_t err = 0;
  point_residual(a, 3, a.params.param_values, r, err);
  // The weight divides the difference, so a larger weight makes the point count less.
  EXPECT_NEAR(r, (0.75 - expected_fx(a, 3)) / 2.0, 1e-14);

  ParamVector drow;
  double r2 = 0.0;
  point_residual_derivs(a, a.params.vary_flags, r2, drow, 3);
  EXPECT_EQ(r2, r);
  EXPECT_NE(drow(51), 0.0);  // the row itself, not divided by the weight
  int32_t e = 0;
  eval_model(a, a.params.param_values, e, 3);
  ParamVector plain;
  eval_model_derivs(a, a.params.param_values, e, 3, plain);
  EXPECT_EQ(drow(51), plain(51));
}

}  // namespace
}  // namespace tolv::test
