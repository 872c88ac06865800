// The passes over the fit range against the model's point-by-point
// evaluation, and the one-set pass against the full pass, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "engine/fit/fit_fixture.h"
#include "engine/support/point_model.h"
#include "fit/least_squares.h"
#include "fit/shared_pass.h"
#include "fit/trial_pass.h"
#include "model/exp_kernel.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class TrialPass : public FitTest {
 protected:
  // Three sets with a dimer, a non-ideality term and concentration factors,
  // so that every part of the model is at work.
  void load_three_sets() {
    AnalysisTruth t;
    t.sets = {{0.02, -1.2, 80, 1.0, 1.0}, {-0.01, -1.6, 60, 1.4, 1.3}, {0.005, -0.9, 70, 2.0, 0.8}};
    t.sigma = 1.5;
    t.ln_k2 = 0.4;
    t.noise = 0.003;
    load(t);
    value(306) = 0.05;  // B
    samek = {0, 1, 1, 1};  // Ln K2 per set
    value(102) = 0.3;
    value(103) = 0.5;
    send_params();
  }

  // Two large sets (16,000 points), for passes long enough to be shared
  // out in many chunks.
  void load_two_large_sets() {
    AnalysisTruth t;
    t.sets = {{0.01, -1.0, 9000}, {0.02, -1.3, 7000}};
    t.sigma = 0.3;
    t.ln_k2 = 0.2;
    t.noise = 0.002;
    load(t);
  }

  // The pass as the model's routines make it, point by point.
  static PassOutcome reference_pass(Analysis& a, const ParamVector& p) {
    PassOutcome o;
    const PointRange range = fit_range(a);
    double sum = 0.0;
    for (int i = range.first; i <= range.last; ++i) {
      int32_t err = 0;
      double r = 0.0;
      point_residual(a, i, p, r, err);
      o.last_point = i;
      if (err != 0 || !(std::fabs(r) <= kResidualLimit)) {
        o.failed = true;
        return o;
      }
      sum += r * r;
    }
    o.sum = sum;
    return o;
  }

  static void expect_same(const PassOutcome& a, const PassOutcome& b) {
    EXPECT_EQ(a.failed, b.failed);
    EXPECT_EQ(a.last_point, b.last_point);
    if (!a.failed) {
      EXPECT_TRUE(same_bits(a.sum, b.sum)) << a.sum << " vs " << b.sum;
    }
  }
};

TEST_F(TrialPass, FullPassEqualsThePointByPointEvaluation) {
  load_three_sets();
  Analysis& a = the_analysis();
  ParamVector p = a.params.param_values;
  expect_same(trial_pass(a, p), reference_pass(a, p));
  // An exponent beyond the limit in the second set fails the pass there,
  // and so does one that is not a number, from a parameter or a point.
  for (double ln_a2 : {95.0, std::nan("")}) {
    p(52) = ln_a2;
    const PassOutcome failed = reference_pass(a, p);
    ASSERT_TRUE(failed.failed);
    EXPECT_EQ(failed.last_point, 81);
    expect_same(trial_pass(a, p), failed);
  }
  p = a.params.param_values;
  a.points.point_data(150).Conc = std::nan("");
  const PassOutcome failed = reference_pass(a, p);
  ASSERT_TRUE(failed.failed);
  expect_same(trial_pass(a, p), failed);
}

TEST_F(TrialPass, ABlockWhoseDimerOverflowsPartWayFailsAtItsFirstSuchPoint) {
  // Set 1's monomers are all in range, but its dimer's exponent passes the
  // limit half-way through its points: the pass fails at the first of them,
  // as the point-by-point evaluation does.
  load_three_sets();
  Analysis& a = the_analysis();
  ParamVector p = a.params.param_values;
  const SetModel m = set_model(a, p, 1);
  std::vector<double> gamma1;
  for (int i = fit_range(a).first; a.points.point_set(i) == 1; ++i)
    gamma1.push_back(monomer_exponent(m, a.points.point_data(i).Xi, a.points.point_data(i).Conc));
  ASSERT_GT(gamma1.size(), 10u);
  // Weights so large that the concentrations just below the limit still
  // give small residuals; half-way between the first point's exponent and
  // the largest.
  for (int i = fit_range(a).first; a.points.point_set(i) == 1; ++i) a.points.point_data(i).Weight = 1e40;
  const double largest = *std::max_element(gamma1.begin(), gamma1.end());
  ASSERT_GT(largest, gamma1.front());
  p(101) = kOverflowExponent - p(302) * (gamma1.front() + largest) / 2;  // set 1's own Ln K2
  const PassOutcome failed = reference_pass(a, p);
  ASSERT_TRUE(failed.failed);
  ASSERT_GT(failed.last_point, fit_range(a).first);
  expect_same(trial_pass(a, p), failed);
}

TEST_F(TrialPass, LeavesTheModelsWorkingValuesAsThePointByPointEvaluation) {
  load_three_sets();
  Analysis& a = the_analysis();
  struct Case {
    const char* what;
    int slot;
    double value;
  };
  // The last point's monomer absent (only gamma(1) and the species are
  // written), an overflow within the range, and an ordinary pass.
  for (const Case& c : {Case{"ordinary", 0, 0.0}, Case{"last set absent", 53, -200.0},
                        Case{"overflow", 52, 95.0}, Case{"dimer overflow", 103, 90.0}}) {
    SCOPED_TRACE(c.what);
    ParamVector p = a.params.param_values;
    if (c.slot) p(c.slot) = c.value;
    reference_pass(a, p);
    const ModelWork expected = a.model;
    a.model.gamma.fill(123.0);
    a.model.species_conc.fill(456.0);
    a.model.model_error = 7;
    trial_variance(a, a.params.vary_flags, p, 3);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_TRUE(same_bits(a.model.gamma(i), expected.gamma(i))) << i;
      EXPECT_TRUE(same_bits(a.model.species_conc(i), expected.species_conc(i))) << i;
    }
    EXPECT_EQ(a.model.model_error, expected.model_error);
  }
}

TEST_F(TrialPass, OneSetPassEqualsTheFullPassOnTheSameTrialVector) {
  load_three_sets();
  Analysis& a = the_analysis();
  const PointRange range = fit_range(a);
  std::vector<double> base(kMaxPoints + 1, 0.0);
  SetModels models;
  build_set_models(a, a.params.param_values, models);
  ASSERT_FALSE(squares_pass(a, models, range.first, range.last, base.data()).failed);
  // The same squares with their running sums, the pass started at the set.
  auto summed = std::make_unique<BasePass>();
  std::copy(base.begin(), base.end(), summed->squares.begin());
  sum_base_pass(a, range, *summed);

  struct Case {
    int slot;
    double value;
  };
  // Baselines, amplitudes and a per-set Ln K2 of each set, one that fails,
  // and a Ln K slot that no set's model reads (species 3 is common).
  const Case cases[] = {{1, 0.0213}, {2, -0.3}, {3, 0.0051}, {51, -1.1999}, {52, -1.7},
                        {53, -0.85}, {102, 0.35}, {103, 0.45}, {52, 95.0},  {152, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " at " + std::to_string(c.value));
    ParamVector p = a.params.param_values;
    p(c.slot) = c.value;
    const int j = set_reading_slot(a, c.slot);
    ASSERT_GE(j, 0);
    const SetModel moved = j > 0 ? set_model(a, p, j) : SetModel{};
    SetModels full;
    build_set_models(a, p, full);
    const PassOutcome whole = squares_pass(a, full, range.first, range.last, nullptr);
    expect_same(one_set_pass(a, moved, j, base.data(), range), whole);
    expect_same(one_set_pass(a, moved, j, *summed, range), whole);
  }
  // Slots that every set's model reads take the full pass.
  EXPECT_EQ(set_reading_slot(a, 301), -1);
  EXPECT_EQ(set_reading_slot(a, 151), -1);
  EXPECT_EQ(set_reading_slot(a, 101), 1);
}

TEST_F(TrialPass, SharedPassEqualsThePassOnOneThread) {
  load_two_large_sets();
  Analysis& a = the_analysis();
  const PointRange range = fit_range(a);
  SharedPass shared(4);
  ParamVector p = a.params.param_values;
  for (double ln_a2 : {-1.3, 95.0}) {  // the second fails in the second set
    SCOPED_TRACE(ln_a2);
    p(52) = ln_a2;
    SetModels models;
    build_set_models(a, p, models);
    expect_same(shared.run(a, models, range), squares_pass(a, models, range.first, range.last, nullptr));
  }
}

// Many more threads than cores, so that helpers lose their cores in the
// middle of chunks and come back after their pass: every pass, failing or
// not, still equals the pass on one thread.
TEST_F(TrialPass, SharedPassesWithLateHelpersEqualThePassOnOneThread) {
  load_two_large_sets();
  Analysis& a = the_analysis();
  const PointRange range = fit_range(a);
  const int threads = 2 * static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  SharedPass shared(threads);
  ParamVector p = a.params.param_values;
  for (int i = 0; i < 300; ++i) {
    p(52) = i % 7 == 3 ? 95.0 : -1.3 + 1e-4 * i;
    SetModels models;
    build_set_models(a, p, models);
    const PassOutcome alone = squares_pass(a, models, range.first, range.last, nullptr);
    const PassOutcome o = shared.run(a, models, range);
    ASSERT_EQ(o.failed, alone.failed) << i;
    ASSERT_EQ(o.last_point, alone.last_point) << i;
    ASSERT_EQ(std::memcmp(&o.sum, &alone.sum, sizeof o.sum), 0) << i;
  }
}

// Each thread reduces its chunk for the binade the sum before it lay in in
// the pass before; passes whose sums jump between binades, up and down, and
// chunks that start a pass in a new one, still equal the pass on one thread.
TEST_F(TrialPass, SharedPassesWhoseSumsMoveBetweenBinadesEqualThePassOnOneThread) {
  load_two_large_sets();
  Analysis& a = the_analysis();
  const PointRange range = fit_range(a);
  SharedPass shared(4);
  ParamVector p = a.params.param_values;
  const double baseline = p(1);
  for (double shift : {0.0, 0.0, 1e-3, 0.5, 1e-6, 40.0, 0.0, 2e-2, 2.0001e-2, 1e-3}) {
    SCOPED_TRACE(shift);
    p(1) = baseline + shift;
    SetModels models;
    build_set_models(a, p, models);
    std::vector<double> squares(kMaxPoints + 1, 0.0);
    const PassOutcome alone = squares_pass(a, models, range.first, range.last, squares.data());
    ASSERT_FALSE(alone.failed);
    double chain = 0.0;
    for (int i = range.first; i <= range.last; ++i) chain += squares[static_cast<std::size_t>(i)];
    const PassOutcome o = shared.run(a, models, range);
    EXPECT_TRUE(same_bits(o.sum, chain));
    expect_same(o, alone);
  }
}

TEST(ExpKernel, GivesTheBitsOfStdExpOverTheModelsRange) {
  EXPECT_TRUE(agrees_with_std_exp(model_exp_function));
  std::mt19937_64 rng(15);
  std::uniform_real_distribution<double> x(-746.0, 88.0);
  for (int i = 0; i < 1000000; ++i) {
    const double v = x(rng);
    ASSERT_TRUE(same_bits(model_exp(v), std::exp(v))) << v;
  }
}

}  // namespace
}  // namespace tolv::test
