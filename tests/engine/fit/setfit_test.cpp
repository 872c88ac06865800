#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/fit/fit_fixture.h"
#include "engine/support/point_model.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

constexpr double kTruthDeltaY1 = 0.05, kTruthDeltaY2 = -0.03;
constexpr double kTruthLnA1 = -1.5, kTruthLnA2 = -1.9, kTruthSigma = 5.0, kTruthLnK2 = 0.6;
constexpr double kNoise = 0.002;

AnalysisTruth two_sets(double noise = kNoise) {
  AnalysisTruth t;
  t.sets = {{kTruthDeltaY1, kTruthLnA1, 60}, {kTruthDeltaY2, kTruthLnA2, 50, 1.2, 1.5}};
  t.sigma = kTruthSigma;
  t.ln_k2 = kTruthLnK2;
  t.noise = noise;
  return t;
}

class SetFit : public FitTest {
 protected:
  // Two data sets, six parameters fitted from a start away from the truth.
  void load_two_sets_perturbed() {
    load(two_sets());
    value(1) = 0.0;
    value(2) = 0.01;
    value(51) = -1.2;
    value(52) = -1.6;
    value(301) = 4.5;
    value(101) = 0.3;
    fit_slots({1, 2, 51, 52, 101, 301});
  }

  // Progress lines are the fit log's lines that start with a number.
  static int progress_line_count(const std::vector<std::string>& lines) {
    static const std::regex number(R"(^ ?-?\d\.\d{3}E[+-]\d\d)");
    int n = 0;
    for (const auto& l : lines) n += std::regex_search(l, number);
    return n;
  }
};

TEST_F(SetFit, RecoversTheParametersOfAGeneratedAnalysis) {
  load_two_sets_perturbed();
  const double n2 = value(302), b = value(306), k3 = value(151);
  ASSERT_EQ(fit(true), 0);
  EXPECT_EQ(fit_done(), 1);
  ASSERT_EQ(fit(false), 0);
  EXPECT_EQ(fit_done(), 1);

  struct Expect {
    int slot;
    double truth, tolerance;
  };
  for (const Expect e : {Expect{1, kTruthDeltaY1, 0.01}, Expect{2, kTruthDeltaY2, 0.01},
                         Expect{51, kTruthLnA1, 0.05}, Expect{52, kTruthLnA2, 0.05},
                         Expect{101, kTruthLnK2, 0.1}, Expect{301, kTruthSigma, 0.1}})
    EXPECT_NEAR(value(e.slot), e.truth, e.tolerance) << "slot " << e.slot;
  // Fixed parameters are not touched.
  EXPECT_EQ(value(302), n2);
  EXPECT_EQ(value(306), b);
  EXPECT_EQ(value(151), k3);
  // Without confidence limits the limits come back as 0.
  for (int s : {1, 2, 51, 52, 101, 301}) {
    EXPECT_EQ(low(s), 0.0);
    EXPECT_EQ(high(s), 0.0);
  }
  const Analysis& a = the_analysis();
  EXPECT_NEAR(a.fit.fit_variance, kNoise * kNoise, 0.5 * kNoise * kNoise);
  EXPECT_EQ(a.fit.NDF, 110 - 6);
  // Each point's deviation is its residual at the start of the last iteration.
  double sum = 0.0;
  for (int i = 1; i <= 110; ++i) sum += a.points.point_data(i).Deviation * a.points.point_data(i).Deviation;
  EXPECT_NEAR(sum / (a.fit.NDF + 0.0001), a.fit.fit_variance, 1e-12);
}

TEST_F(SetFit, FirstCallWritesHeaderAndVarianceSecondCallTheFinalTable) {
  load_two_sets_perturbed();
  ASSERT_EQ(fit(true), 0);
  auto out = out_lines();
  EXPECT_EQ(count(out, "  **************   NEW FIT    ****************"), 1);
  EXPECT_EQ(count(out, " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"), 0);
  auto log = log_lines();
  EXPECT_TRUE(contains(log, " **************   NEW FIT    ****************"));
  EXPECT_GE(progress_line_count(log), 2);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind(" VARIANCE OF FIT          = ", 0) == 0 && l.find(" WITH  104 DEGREES OF FREEDOM") != std::string::npos;
  }));

  list.clear();
  ASSERT_EQ(fit(false), 0);
  out = out_lines();
  EXPECT_EQ(count(out, "  **************   NEW FIT    ****************"), 1);  // no second header
  EXPECT_EQ(count(out, " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"), 1);
  EXPECT_EQ(count(out, " INVERSE OF INFORMATION MATRIX"), 2);  // the matrices in every call
  log = log_lines();
  EXPECT_EQ(progress_line_count(log), 0);  // the refit is quiet
  // The final table in the fit log: one line per existing slot of this
  // analysis (2 + 2 data-set slots, four common constants, six general).
  int table_lines = 0;
  for (const auto& l : log) table_lines += l.find("  (") != std::string::npos;
  EXPECT_EQ(table_lines, 14);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("            deltaY1     ", 0) == 0;  // the name right-aligned in 20 columns
  }));
}

TEST_F(SetFit, SecondCallWithLimitsBracketsTheValuesAndPlotsTheResiduals) {
  load_two_sets_perturbed();
  ASSERT_EQ(fit(true), 0);
  list.clear();
  ASSERT_EQ(fit(false, true), 0);
  EXPECT_EQ(fit_done(), 1);
  for (int s : {1, 2, 51, 52, 101, 301}) {
    EXPECT_LT(low(s), value(s)) << "slot " << s;
    EXPECT_GT(high(s), value(s)) << "slot " << s;
  }
  const auto log = log_lines();
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind(" 1 + (Nparm/NDF)*F(Nparm,NDF,1-P) = ", 0) == 0;
  }));
  const auto out = out_lines();
  EXPECT_TRUE(contains(out, " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  1"));
  EXPECT_TRUE(contains(out, " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  2"));
  // The final table follows the residual plots.
  const auto plots = std::find(out.begin(), out.end(), " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  2");
  const auto table = std::find(out.begin(), out.end(), " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS");
  EXPECT_LT(plots, table);
}

// Escape during the confidence-limit search (the fit itself has reached its
// statistics by then) interrupts the call and clears every limit.
int32_t press_once_fit_is_done(void*, int32_t vkey) {
  return vkey == TOLV_VK_ESCAPE && the_analysis().fit.fit_done ? 1 : 0;
}

TEST_F(SetFit, EscapeDuringTheLimitsInterruptsTheRefit) {
  load_two_sets_perturbed();
  ASSERT_EQ(fit(true), 0);
  tolv_set_key_state_hook(&press_once_fit_is_done, nullptr);
  EXPECT_EQ(fit(false, true), 1);
  tolv_set_key_state_hook(nullptr, nullptr);
  for (int s : {1, 2, 51, 52, 101, 301}) {
    EXPECT_EQ(low(s), 0.0);
    EXPECT_EQ(high(s), 0.0);
  }
  const auto out = out_lines();
  EXPECT_EQ(count(out, " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"), 0);
  EXPECT_FALSE(contains(out, " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE  1"));
}

// The istat choice: 2 takes F(NDF, NDF, 1-P); anything but 2 the first one.
TEST_F(SetFit, StatisticChoiceFollowsIstat) {
  struct Case {
    int32_t istat;
    const char* prefix;
  };
  for (const Case c : {Case{1, " 1 + (Nparm/NDF)*F(Nparm,NDF,1-P) = "}, Case{2, " F(NDF,NDF,1-P) = "},
                       Case{7, " 1 + (Nparm/NDF)*F(Nparm,NDF,1-P) = "}}) {
    load_two_sets_perturbed();
    int32_t istat = c.istat;
    set_istat(&istat);
    ASSERT_EQ(fit(true), 0);
    list.clear();
    ASSERT_EQ(fit(false, true), 0);
    const auto log = log_lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(c.prefix, 0) == 0; }))
        << c.istat;
  }
  int32_t one = 1;
  set_istat(&one);
}

TEST_F(SetFit, DefaultsOfProbabilityAndToleranceAreWrittenBack) {
  load_two_sets_perturbed();
  double prob = 0.0, dvar = 0.0;
  int32_t idum = 1, first = 1, errbars = 0, interrupted = -5;
  setfit(&prob, &dvar, &idum, &first, &errbars, &interrupted);
  EXPECT_EQ(prob, 95.0);
  EXPECT_EQ(dvar, 1e-5);
  EXPECT_EQ(interrupted, 0);
  EXPECT_TRUE(contains(out_lines(), " CONFIDENCE PROBABILITY      95.000"));
  EXPECT_TRUE(contains(out_lines(), " FRACTION CHANGE IN VARIANCE   1.00E-05"));
}

// Starting a fit at the values a previous fit found converges in its first
// iteration: the first call says so, the quiet refit never does.
TEST_F(SetFit, FirstIterationConvergenceWritesTheDidNotConvergeBlock) {
  const std::string block_line = " THE PROGRAM DID NOT CONVERGE TO THESE VALUES.";
  load_two_sets_perturbed();
  ASSERT_EQ(fit(true), 0);
  EXPECT_EQ(count(out_lines(), block_line), 0);
  ASSERT_EQ(fit(true), 0);
  auto out = out_lines();
  ASSERT_EQ(count(out, block_line), 1);
  const auto at = std::find(out.begin(), out.end(), block_line);
  EXPECT_EQ(*(at - 1), " " + std::string(71, '*'));
  EXPECT_EQ(*(at + 1), " IT DECIDED THAT THE GUESSES WERE AT A MINIMUM, THIS MAY NOT BE TRUE.");
  EXPECT_EQ(*(at + 2), " " + std::string(71, '*'));
  ASSERT_EQ(fit(false), 0);
  EXPECT_EQ(count(out_lines(), block_line), 1);
}

TEST_F(SetFit, NoDegreesOfFreedomGivesNoStatistics) {
  AnalysisTruth t;
  t.sets = {{0.1, -1.0, 2}};
  load(t);
  value(1) = 0.05;
  value(51) = -0.8;
  fit_slots({1, 51});
  ASSERT_EQ(fit(true), 0);
  EXPECT_EQ(fit_done(), 0);
  EXPECT_EQ(the_analysis().fit.NDF, 0);
  EXPECT_TRUE(contains(out_lines(), " INVERSE OF INFORMATION MATRIX"));
  ASSERT_EQ(fit(false, true), 0);
  EXPECT_EQ(fit_done(), 0);
  for (int s : {1, 51}) {
    EXPECT_EQ(low(s), 0.0);
    EXPECT_EQ(high(s), 0.0);
  }
  EXPECT_EQ(count(out_lines(), " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"), 1);
}

int32_t press_after(void* polls, int32_t vkey) {
  auto* remaining = static_cast<int*>(polls);
  if (vkey != TOLV_VK_ESCAPE) return 0;
  return (*remaining)-- <= 0 ? 1 : 0;
}

TEST_F(SetFit, EscapeInterruptsTheFit) {
  load_two_sets_perturbed();
  int polls = 1;  // the second poll finds Escape pressed
  tolv_set_key_state_hook(&press_after, &polls);
  EXPECT_EQ(fit(true), 1);
  tolv_set_key_state_hook(nullptr, nullptr);
  EXPECT_EQ(the_analysis().fit.fit_interrupted, -1);
  EXPECT_EQ(fit_done(), 0);
  const auto log = log_lines();
  const auto at = std::find(log.begin(), log.end(), "*** Fitting Interrupted by Escape Key! ***");
  ASSERT_NE(at, log.end());
  EXPECT_EQ(*(at - 1), "");
  EXPECT_EQ(*(at + 1), "");
  const auto out = out_lines();
  const auto o = std::find(out.begin(), out.end(), "  *** Fitting Interrupted by Escape Key! ***");
  ASSERT_NE(o, out.end());
  EXPECT_EQ(*(o - 1), "  ");
  EXPECT_EQ(*(o + 1), "  ");
  EXPECT_EQ(o + 2, out.end());  // nothing after it: no statistics
  EXPECT_EQ(progress_line_count(log), 2);  // two iterations began
}

// A point whose residual exceeds 1e10 fails every trial; the step shrinks
// until nothing would change and the fit counts as converged where it
// started, also with a fitted parameter that is exactly 0.
TEST_F(SetFit, FailingTrialsConvergeAtTheUnchangedParameters) {
  for (const double start_delta_y : {0.02, 0.0}) {
    AnalysisTruth t;
    t.sets = {{0.02, -1.0, 20}};
    load(t);
    tables.points[5].Conc = 5e10;
    hand_over(1);
    value(1) = start_delta_y;
    value(51) = -1.1;
    fit_slots({1, 51});
    list.clear();
    ASSERT_EQ(fit(true), 0) << start_delta_y;
    EXPECT_EQ(value(1), start_delta_y);
    EXPECT_EQ(value(51), -1.1);
    EXPECT_EQ(fit_done(), 1);
    const auto log = log_lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.rfind(" VARIANCE OF FIT", 0) == 0;
    })) << start_delta_y;
  }
}

TEST_F(SetFit, NeverRunsAHundredAndFirstIteration) {
  load_two_sets_perturbed();
  double prob = 95.0, dvar = -1.0;  // no convergence test can pass
  int32_t idum = 1, first = 1, errbars = 0, interrupted = -5;
  setfit(&prob, &dvar, &idum, &first, &errbars, &interrupted);
  EXPECT_EQ(interrupted, 0);
  const auto log = log_lines();
  EXPECT_EQ(progress_line_count(log), 100);
  EXPECT_TRUE(contains(log, " ERROR IN PARVX,  TOO MANY ITERATIONS"));
  EXPECT_TRUE(contains(out_lines(), " ERROR IN PARVX,  TOO MANY ITERATIONS"));
  EXPECT_EQ(fit_done(), 0);
}

// A fitted slot that no point depends on (DeltaY of a data set that is not
// there) leaves a zero row in the information matrix.
TEST_F(SetFit, ZeroPivotReportsBadInversionWithTheMatrix) {
  AnalysisTruth t;
  t.sets = {{0.02, -1.0, 20}};
  load(t);
  value(51) = -0.8;
  fit_slots({2, 51});
  ASSERT_EQ(fit(true), 0);
  EXPECT_EQ(fit_done(), 0);
  EXPECT_TRUE(contains(log_lines(), " ERROR IN PARVX,  BAD MATRIX INVERSION"));
  const auto out = out_lines();
  const auto at = std::find(out.begin(), out.end(), " ERROR IN PARVX,  BAD MATRIX INVERSION");
  ASSERT_NE(at, out.end());
  ASSERT_GE(out.end() - at, 3);
  EXPECT_EQ((at + 1)->substr(0, 23), "  deltaY2     0.000E+00");
  EXPECT_EQ((at + 2)->substr(0, 13), "   Ln A1     ");
}

// Data that the start values reproduce exactly give a zero direction.
TEST_F(SetFit, ZeroDirectionIsIllConditioned) {
  AnalysisTruth t;
  t.sets = {{0.02, -1.0, 20}};
  load(t);
  Analysis& a = the_analysis();
  for (int i = 0; i < tables.npts; ++i) {
    int32_t err = 0;
    double r = 0.0;
    point_residual(a, i + 1, a.params.param_values, r, err);
    tables.points[i].Conc -= r;  // now Y is the engine's own FX
  }
  hand_over(1);
  fit_slots({1, 51});
  ASSERT_EQ(fit(true), 0);
  EXPECT_TRUE(contains(out_lines(), "  ILL CONDITIONED MATRIX: Determinant Vanishes !!"));
  EXPECT_TRUE(contains(out_lines(), "  Try another set of GUESSES"));
  const auto log = log_lines();
  EXPECT_TRUE(contains(log, "ILL CONDITIONED MATRIX: Determinant Vanishes !!"));
  EXPECT_TRUE(contains(log, "Try another set of GUESSES."));
  EXPECT_EQ(fit_done(), 0);
}

TEST_F(SetFit, RefusedProbabilityReportsAnInterruption) {
  load_two_sets_perturbed();
  EXPECT_EQ(fit(true, false, 40.0), 1);
  EXPECT_TRUE(contains(out_lines(), "  FSTAT-E P must be > 0.5"));
}

}  // namespace
}  // namespace tolv::test

namespace tolv::test {
namespace {

class SetFitDiagnostics : public FitTest {};

TEST_F(SetFitDiagnostics, FullOutputListsFittedSlotsFlagsAndPoints) {
  AnalysisTruth t;
  t.sets = {{0.02, -1.0, 5}};
  t.noise = 0.001;
  load(t);
  value(51) = -1.1;
  fit_slots({1, 51});
  int32_t on = 1;
  set_fflag(&on);
  ASSERT_EQ(fit(true), 0);
  int32_t off = 0;
  set_fflag(&off);
  const auto out = out_lines();
  EXPECT_EQ(count(out, "  ITEMP of 1 1"), 1);
  EXPECT_EQ(count(out, "  ITEMP of 2 51"), 1);
  std::vector<std::string> control;
  for (const auto& l : out)
    if (l.rfind(" ITERATION CONTROL VECTOR  ", 0) == 0) control.push_back(l.substr(27));
  ASSERT_EQ(control.size(), 4u);  // 306 flags, 99 a line
  EXPECT_EQ(control[0], "1" + std::string(49, '0') + "1" + std::string(48, '0'));
  EXPECT_EQ(control[3], std::string(9, '0'));
  // One record per point and iteration: number, running sum, residual.
  static const std::regex point_record(R"(^ {1}[ \d]{4}\d {3}[ -]\d\.\d{8}E[+-]\d\d {3}[ -]\d\.\d{8}E[+-]\d\d$)");
  int records = 0;
  for (const auto& l : out) records += std::regex_match(l, point_record);
  EXPECT_GT(records, 0);
  EXPECT_EQ(records % 5, 0);
}

// Inputs the program never sends still end in a report, not a crash.
TEST_F(SetFitDiagnostics, DegenerateAnalysesEndWithAReport) {
  AnalysisTruth t;
  t.sets = {{0.02, -1.0, 5}};
  load(t);
  fit_slots({});
  EXPECT_EQ(fit(true), 1);  // nothing fitted: no F statistic for 0 parameters
  EXPECT_TRUE(contains(out_lines(), "  FSTAT-F  n must be greater than zero 0"));

  tables = PointTables{};
  hand_over(1);
  fit_slots({1, 51});
  EXPECT_EQ(fit(true), 0);  // no points: nothing to invert
  EXPECT_TRUE(contains(log_lines(), " ERROR IN PARVX,  BAD MATRIX INVERSION"));
  EXPECT_EQ(fit_done(), 0);
}

}  // namespace
}  // namespace tolv::test
