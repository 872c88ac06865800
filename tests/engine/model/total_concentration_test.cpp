#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/model.h"
#include "engine/model/model_fixture.h"

namespace tolv::test {
namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class TotalConcentration : public ModelTest {
 protected:
  static constexpr double kX = 7.01;
  double c_star = 0.0;   // the self-consistent total concentration at kX
  double monomer = 0.4;

  // Monomer and dimer only, for data set 2 (CF = 2.5, SF = 1.3), with Ln A
  // chosen so that c_star reproduces itself through the model.
  void SetUp() override {
    ModelTest::SetUp();
    ParamVector& p = a.params.param_values;
    for (int s = 151; s <= 300; ++s) p(s) = -9999.990234375;
    p(306) = 0.3;
    const double ln_cf = std::log(2.5);
    const double dimer = std::exp(2.0 * std::log(monomer) + p(101) + ln_cf);
    c_star = p(2) + monomer + dimer;
    p(52) = std::log(monomer) - p(301) * 1.3 * (kX - a.sets.X0(2)) + 2.0 * p(306) * 2.5 * (c_star - p(2));
  }
};

TEST_F(TotalConcentration, FindsTheSelfConsistentSolutionWithNonIdeality) {
  int32_t err = 0;
  const double c = GX(a, a.params.param_values, kX, 0.5, err, 2);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(c, c_star, 1e-4 * c_star);
  // The species of the last trial are those near the solution.
  EXPECT_NEAR(a.model.species_conc(1), monomer, 1e-3);
  EXPECT_EQ(a.model.gx_set, 2);
}

// The solve's exact results, worked out independently: the root search
// stops within its tolerance of the solution, and where exactly depends on
// the order of its ends, the tolerance and every step of the search, all of
// which reach the plotted curves and the moments.
TEST_F(TotalConcentration, ResultsOfTheRootSearchToTheLastDigits) {
  struct Case {
    double start, result;
  };
  for (const Case c : {Case{0.5, 1.1855112231647513}, Case{3.0, 1.1854863068699328},
                       Case{0.05, 1.185499275188235}}) {
    int32_t err = 0;
    EXPECT_NEAR(GX(a, a.params.param_values, kX, c.start, err, 2), c.result, 1e-14) << c.start;
    EXPECT_EQ(err, 0) << c.start;
  }
}

TEST_F(TotalConcentration, WithoutNonIdealityOneSubstitutionSettlesIt) {
  ParamVector& p = a.params.param_values;
  p(306) = 0.0;
  int32_t err = 0;
  const double c = GX(a, p, kX, 3.0, err, 2);
  ASSERT_EQ(err, 0);
  // FX at kX, which no longer depends on the concentration.
  const double g1 = p(301) * 1.3 * (kX - a.sets.X0(2)) + p(52);
  const double fx = p(2) + std::exp(g1) + std::exp(2 * g1 + p(101) + std::log(2.5));
  EXPECT_NEAR(c, fx, 1e-12);
}

TEST_F(TotalConcentration, RefusesUnknownSetsAndMissingReferencePositions) {
  struct Case {
    int set;
    bool ref_done;
  };
  for (const Case k : {Case{0, true}, Case{51, true}, Case{2, false}}) {
    a.sets.ref_positions_done = k.ref_done;
    a.model.model_error = 0;
    int32_t err = 0;
    GX(a, a.params.param_values, kX, 0.5, err, k.set);
    EXPECT_EQ(err, 1) << k.set;
    EXPECT_EQ(a.model.model_error, 1) << k.set;
  }
}

TEST_F(TotalConcentration, FailedTrialEndsTheSolve) {
  a.params.param_values(52) = 95.0;  // the monomer exponent overflows at once
  int32_t err = 0;
  GX(a, a.params.param_values, kX, 0.5, err, 2);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(a.model.model_error, 1);
}

TEST_F(TotalConcentration, BracketingNeedsTwoDifferentEnds) {
  RecordingList list;
  list.attach();
  double x1 = 0.5, x2 = 0.5;
  bool ok = true;
  a.model.gx_set = 2;
  bracket_root(a, a.params.param_values, x1, x2, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(list.lines().size(), 2u);
  EXPECT_EQ(rtrim(list.lines()[0]), " You have to guess an initial range");
  EXPECT_EQ(rtrim(list.lines()[1]), " X1 and X2 are equal and their common value is: 5.000E-01");
}

TEST_F(TotalConcentration, BracketWidensUntilTheSignChanges) {
  a.model.gx_set = 2;
  a.points.point_data(kScratchPoint).Xi = kX;
  double x1 = 0.2, x2 = 0.3;  // both below the root
  bool ok = false;
  bracket_root(a, a.params.param_values, x1, x2, ok);
  ASSERT_TRUE(ok);
  EXPECT_LT(std::min(x1, x2), c_star);
  EXPECT_GT(std::max(x1, x2), c_star);
  // Three widenings of the end nearer the root, each by 1.6 times the width.
  EXPECT_EQ(x1, 0.2);
  EXPECT_DOUBLE_EQ(x2, 1.9575999999999998);
}

TEST_F(TotalConcentration, BrentNeedsABracket) {
  RecordingList list;
  list.attach();
  a.model.gx_set = 2;
  a.points.point_data(kScratchPoint).Xi = kX;
  int32_t err = 0;
  ZBRENTA(a, a.params.param_values, 0.2, 0.3, 1e-6, err);
  EXPECT_EQ(err, 1);
  ASSERT_EQ(list.lines().size(), 1u);
  EXPECT_EQ(rtrim(list.lines()[0]), " Root must be bracketed for ZBRENTA.");

  err = 0;
  const double root = ZBRENTA(a, a.params.param_values, 0.2, 5.0, 1e-9, err);
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(root, c_star, 1e-6);
}

}  // namespace
}  // namespace tolv::test
