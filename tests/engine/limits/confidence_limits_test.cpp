#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/support/case_names.h"
#include "engine/support/engine_test_support.h"
#include "fit/confidence_limits.h"
#include "flat_sets.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

class ConfidenceLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = start_engine(dir_);
    list_.attach();
  }

  // Runs the search on the prepared fit; returns the output-file lines it wrote.
  std::vector<std::string> search(double s) {
    const std::size_t before = read_lines(out_).size();
    Analysis& a = the_analysis();
    calc_errorbars(a, a.fit.ITEMP, kSlotsUsed, a.params.param_names, a.params.vary_flags, s);
    std::vector<std::string> lines = read_lines(out_);
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()};
  }

  static int count_containing(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }

  // The limits of SLOT lie within the search's 2 % bracket of the exact
  // boundary offset, on both sides of the value.
  static void expect_limits_at_boundary(int slot, double delta) {
    const Analysis& a = the_analysis();
    const double p = a.params.param_values(slot);
    EXPECT_LT(a.params.param_low(slot), p);
    EXPECT_GT(a.params.param_high(slot), p);
    EXPECT_NEAR(p - a.params.param_low(slot), delta, 0.025 * delta) << "slot " << slot;
    EXPECT_NEAR(a.params.param_high(slot) - p, delta, 0.025 * delta) << "slot " << slot;
  }

  ScratchDir dir_;
  RecordingList list_{20};
  std::filesystem::path out_;
};

struct OneBaselineCase {
  double level;
  int points;
  double s;
};

// Each case by its level, its points and its factor, which are all it is.
std::string baseline_case_name(const ::testing::TestParamInfo<OneBaselineCase>& info) {
  std::ostringstream text;
  text << "level " << info.param.level << " points " << info.param.points << " s " << info.param.s;
  return case_name(text.str());
}

class OneFittedParameter : public ConfidenceLimits,
                           public ::testing::WithParamInterface<OneBaselineCase> {};

TEST_P(OneFittedParameter, FindsTheBoundaryWithoutRotation) {
  const OneBaselineCase c = GetParam();
  hand_over_flat_sets({{c.level, c.points}});
  prepare_baseline_fit({1});
  const std::vector<std::string> lines = search(c.s);

  Analysis& a = the_analysis();
  EXPECT_EQ(a.fit.eigenvalues(1), 1.0);  // its own correlation entry
  EXPECT_EQ(a.fit_work.limit_search.eigenvectors(1, 1), 1.0);
  expect_limits_at_boundary(1, boundary_offset(1, c.s));
  EXPECT_EQ(count_containing(lines, "ERROR IN EVALUATION"), 0);
  EXPECT_EQ(a.fit.fit_interrupted, 0);
  // Each side of the one direction ends with a line holding one blank.
  EXPECT_EQ(lines, (std::vector<std::string>{" ", " "}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OneFittedParameter,
                         ::testing::Values(OneBaselineCase{5.0, 4, 1.2},     // boundary within the first step
                                           OneBaselineCase{-2.0, 100, 4.0},  // found by doubling
                                           OneBaselineCase{0.25, 600, 1.05}),
                         baseline_case_name);

TEST_F(ConfidenceLimits, ParameterOfValueZeroGetsTheErrorRecordOnEachInsideSide) {
  // 100 points of +-0.01 about 0: the boundary lies at multiplier 7.996 of
  // the axis step, so the last bisection trial of both sides (7.875) is
  // inside and the parameter's own doubling starts inside, where its
  // relative change by the value 0 is unbounded.
  hand_over_flat_sets({{0.0, 100}});
  prepare_baseline_fit({1});
  const double m = 7.996;
  const double s = 1.0 / (1.0 - m * m / (100 - 1 + 0.0001));
  const std::vector<std::string> lines = search(s);

  const std::string pad(20, ' ');
  EXPECT_EQ(lines, (std::vector<std::string>{
                       " ", " ",
                       pad + "ERROR IN EVALUATION OF LOWER LIMIT FOR    deltaY1     ",
                       pad + "ERROR IN EVALUATION OF UPPER LIMIT FOR    deltaY1     "}));
  // The limits keep what the eigen-direction search found.
  Analysis& a = the_analysis();
  EXPECT_NEAR(-a.params.param_low(1), 7.875 / m * boundary_offset(1, s), 1e-9);
  EXPECT_NEAR(a.params.param_high(1), 7.875 / m * boundary_offset(1, s), 1e-9);
}

TEST_F(ConfidenceLimits, UncoupledParametersEachGetTheirOwnBoundary) {
  // Baselines of different sets only: the correlation matrix is the
  // identity, so every eigen-direction moves one parameter alone.
  hand_over_flat_sets({{3.0, 40}, {1.0, 160}, {-4.0, 90}});
  prepare_baseline_fit({1, 2, 3});
  const double s = 1.8;
  const std::vector<std::string> lines = search(s);

  for (int set = 1; set <= 3; ++set) expect_limits_at_boundary(set, boundary_offset(set, s));
  EXPECT_EQ(count_containing(lines, "ERROR IN EVALUATION"), 0);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(the_analysis().fit.eigenvalues(k), 1.0);
}

TEST_F(ConfidenceLimits, SideWhoseGateTrialFailsIsSkippedWithoutItsBlankLine) {
  // Three baselines of equal sets with this correlation: the region is a
  // ball in the scaled baselines, so the first two eigen-directions reach it
  // at distance R along their unit eigenvectors.  The third path leaves the
  // box those two span only at distance 1.26 R, well outside the region,
  // so both of its sides end at the gate trial and write nothing.
  hand_over_flat_sets({{3.0, 40}, {1.0, 40}, {-4.0, 40}});
  prepare_baseline_fit({1, 2, 3});
  SlotMatrix& c = the_analysis().fit.corr_matrix;
  c(1, 2) = c(2, 1) = -0.2;
  c(1, 3) = c(3, 1) = 0.3;
  c(2, 3) = c(3, 2) = 0.3;
  const double s = 1.8;
  const std::vector<std::string> lines = search(s);

  // Two sides each for the first two directions, none for the third, and
  // the parameters' own searches still reach every boundary.
  EXPECT_EQ(lines, (std::vector<std::string>{" ", " ", " ", " "}));
  for (int set = 1; set <= 3; ++set) expect_limits_at_boundary(set, boundary_offset(set, s));
}

TEST_F(ConfidenceLimits, ZeroEigenvalueWritesTheBoxAndLeavesTheLimitsZero) {
  hand_over_flat_sets({{3.0, 40}, {1.0, 60}});
  prepare_baseline_fit({1, 2});
  Analysis& a = the_analysis();
  a.fit.corr_matrix(2, 2) = 0.0;  // a direction the data say nothing about
  a.options.full_output = true;
  EscapeAfter never(0);
  const std::vector<std::string> lines = search(2.0);

  const std::string stars = " " + std::string(70, '*');
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "", "", "", " THE DESIRED F STATISTIC IS     2.0000",
                       "", "", "", " EIGENVALUES   1.000000E+00   0.000000E+00",
                       stars,
                       " ONE OF THE EIGEN VALUES IS ZERO!!!!!",
                       " THIS MEANS THAT YOU ARE TRYING TO GET TOO MUCH INFORMATION FROM THE DATA",
                       " THE PROGRAM CAN NOT FIND CORRECT CONFIDENCE INTERVALS",
                       stars}));
  for (int slot : {1, 2}) {
    EXPECT_EQ(a.params.param_low(slot), 0.0);
    EXPECT_EQ(a.params.param_high(slot), 0.0);
  }
  EXPECT_EQ(never.polls, 0);  // no trial was made
}

TEST_F(ConfidenceLimits, ExactDataEndsWithZeroWidthLimits) {
  // Every residual 0: the fitted variance is 0 and no ratio is a number.
  // The search must still end, and the limits close in on the value.
  hand_over_flat_sets({{2.0, 20, 0.0}});
  prepare_baseline_fit({1});
  ASSERT_EQ(the_analysis().fit.variance, 0.0);
  search(2.0);
  EXPECT_EQ(the_analysis().params.param_low(1), 2.0);
  EXPECT_EQ(the_analysis().params.param_high(1), 2.0);
}

TEST_F(ConfidenceLimits, SideThatNeverLeavesTheRegionIsUnbounded) {
  // A monomer amplitude the data do not support: pure noise about a fixed
  // baseline, the monomer at exp(-8) and constant (sigma 0).  Lowering Ln A
  // only takes away a term that explains nothing, so the ratio stays inside
  // however far the search goes: the side has no end, and doubling on would
  // never stop.
  hand_over_flat_sets({{1.0, 50}});
  Analysis& a = the_analysis();
  a.params.param_values(51) = -8.0;
  a.params.param_values(301) = 0.0;
  prepare_fit({51}, {std::exp(16.0) / 50});
  const std::vector<std::string> lines = search(2.0);

  const std::string pad(20, ' ');
  EXPECT_EQ(lines, (std::vector<std::string>{
                       " ",  // the upper side of the one direction only
                       pad + "ERROR IN EVALUATION OF LOWER LIMIT FOR     Ln A1      "}));
  EXPECT_EQ(a.params.param_low(51), -1e27);  // unbounded below
  EXPECT_GT(a.params.param_high(51), -8.0);
  EXPECT_LT(a.params.param_high(51), -3.0);
}

class EscapeDuringLimits : public ConfidenceLimits, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeDuringLimits, StopsAtOnceWithTheMessages) {
  hand_over_flat_sets({{3.0, 40}, {1.0, 60}});
  int total_polls = 0;
  {
    prepare_baseline_fit({1, 2});
    EscapeAfter never(0);
    search(1.8);
    total_polls = never.polls;
  }
  ASSERT_GT(total_polls, 8);
  // GetParam: 1 = the first axis trial, 2 = the eigen-direction search,
  // 3 = the very last trial, in the search along the parameters.
  const int press_at = GetParam() == 1 ? 1 : GetParam() == 2 ? 6 : total_polls;

  prepare_baseline_fit({1, 2});
  list_.clear();
  EscapeAfter escape(press_at);
  const std::vector<std::string> lines = search(1.8);

  EXPECT_EQ(escape.polls, press_at);  // nothing more was tried
  EXPECT_EQ(the_analysis().fit.fit_interrupted, -1);
  const std::string text = "*** Calculating ErrorBars Interrupted by Escape Key! ***";
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"  ", "  " + text, "  "}));
  std::vector<std::string> shown;
  for (const std::string& l : list_.lines()) shown.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  EXPECT_EQ(shown, (std::vector<std::string>{"", text, ""}));
}

INSTANTIATE_TEST_SUITE_P(Moments, EscapeDuringLimits, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) -> std::string {
                           switch (info.param) {
                             case 1: return "FirstAxisTrial";
                             case 2: return "EigenDirectionSearch";
                             default: return "VeryLastTrial";
                           }
                         });

}  // namespace
}  // namespace tolv::test
