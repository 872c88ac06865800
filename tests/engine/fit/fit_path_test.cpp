// The path a fit takes: the progress lines of whole fits, which show every
// step length, restart and convergence test the fit made, against lines
// worked out independently of this code for the same data and start values.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "engine/fit/fit_fixture.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

// Fifteen points of one data set: a monomer with sigma 4 and Ln A -1 on a
// baseline of 0.02, with a little deterministic noise.
constexpr double kConc[] = {0.387879, 0.458316, 0.541327, 0.639078, 0.754280,
                            0.890296, 1.051245, 1.242109, 1.468831, 1.738435,
                            2.059176, 2.440722, 2.894405, 3.433536, 4.073809};

class FitPath : public FitTest {
 protected:
  void load_fifteen_points() {
    AnalysisTruth t;
    t.sets = {{0.02, -1.0, 15}};
    t.sigma = 4.0;
    load(t);
    for (int i = 0; i < 15; ++i) tables.points[i].Conc = kConc[i];
    hand_over(1);
  }

  std::vector<std::string> progress_lines() const {
    static const std::regex number(R"(^[ -]\d\.\d{3}E[+-]\d\d)");
    std::vector<std::string> v;
    for (const auto& l : log_lines())
      if (std::regex_search(l, number)) v.push_back(l);
    return v;
  }
};

TEST_F(FitPath, ProgressLinesOfWholeFits) {
  struct Case {
    const char* what;
    double delta_y, ln_a, sigma;
    std::vector<std::string> lines;
    int restarts;
    bool convergence_assumed;
    double end_delta_y, end_ln_a, end_sigma;
  };
  const Case cases[] = {
      // The third iteration's step overflows the model; its variance is
      // worse than the best trial's, so the fourth starts from that trial
      // and stops on the fractional change of the variance.
      {"restart, then convergence assumed",
       0.3, -3.0, 0.5,
       {" 3.477E+00 3.000E-01-3.000E+00 5.000E-01",
        " 1.634E+00 1.343E+00-2.390E+01 1.087E+01",
        " 1.638E+00 1.336E+00 6.476E+06-9.239E+06",
        " 1.634E+00 1.343E+00-1.669E+01 5.903E-01"},
       1, true, 1.34253514431303, -16.691770608074563, 0.590255321946751},
      {"restart, then converged",
       0.0, -3.0, 3.0,
       {" 4.017E+00 0.000E+00-3.000E+00 3.000E+00",
        " 4.949E-01 4.506E-02-2.154E+00 6.547E+00",
        " 8.312E-03 2.616E-01-1.306E+00 4.449E+00",
        " 2.991E-04-4.456E-02-8.890E-01 3.826E+00",
        " 9.855E-05 4.755E-03-9.562E-01 3.926E+00",
        " 3.751E-06 2.918E-02-1.013E+00 4.017E+00",
        " 3.484E-06 2.702E-02-1.009E+00 4.011E+00",
        " 3.484E-06 2.702E-02-1.009E+00 4.011E+00"},
       1, false, 0.027024663130166677, -1.0092914548776202, 4.011421414689569},
      // In the last iteration a halved step falls below half the smallest
      // useful step while its variance is also within the tolerance: the
      // step is taken, and the fit converges on the step size instead.
      {"halving below the smallest step",
       -0.2, 0.5, 3.0,
       {" 1.311E+01-2.000E-01 5.000E-01 3.000E+00",
        " 1.432E-01 5.605E-01-1.235E+00 3.857E+00",
        " 1.230E-02 1.909E-01-1.064E+00 4.005E+00",
        " 1.639E-05 2.588E-02-1.007E+00 4.012E+00",
        " 3.484E-06 2.703E-02-1.009E+00 4.011E+00",
        " 3.484E-06 2.702E-02-1.009E+00 4.011E+00"},
       0, false, 0.027024663019834, -1.009291454738059, 4.01142141448594},
  };
  for (const Case& c : cases) {
    load_fifteen_points();
    value(1) = c.delta_y;
    value(51) = c.ln_a;
    value(301) = c.sigma;
    fit_slots({1, 51, 301});
    list.clear();
    ASSERT_EQ(fit(true, false, 95.0, 1e-6), 0) << c.what;
    EXPECT_EQ(progress_lines(), c.lines) << c.what;
    EXPECT_EQ(the_analysis().fit.restarts, c.restarts) << c.what;
    EXPECT_EQ(contains(log_lines(), " CONVERGENCE ASSUMED BECAUSE FRACTIONAL CHANGE IN VARIANCE"),
              c.convergence_assumed)
        << c.what;
    EXPECT_EQ(fit_done(), 1) << c.what;
    // Summation order may move the last digits, nothing more.
    EXPECT_NEAR(value(1), c.end_delta_y, 1e-6 * std::fabs(c.end_delta_y)) << c.what;
    EXPECT_NEAR(value(51), c.end_ln_a, 1e-6 * std::fabs(c.end_ln_a)) << c.what;
    EXPECT_NEAR(value(301), c.end_sigma, 1e-6 * std::fabs(c.end_sigma)) << c.what;
  }
}

// Data below the baseline pull Ln A down until the monomer vanishes: the
// first step is taken at twice the first trial (the extension's trial ties
// with the best), the second iteration's variance hardly changes, and the
// information matrix at that point is all zero, so it cannot be inverted.
TEST_F(FitPath, ConvergenceAssumedAtAPointWithoutInformation) {
  AnalysisTruth t;
  t.sets = {{0.0, -1.0, 10}};
  t.sigma = 0.0;
  load(t);
  for (int i = 0; i < 10; ++i) tables.points[i].Conc = -1.0;
  hand_over(1);
  const double start = std::log(0.01);
  value(51) = start;
  fit_slots({51});
  list.clear();
  ASSERT_EQ(fit(true, false, 95.0, 0.5), 0);

  // R = -1.01 at every point and dFX/dLn A = 0.01 give a direction of -101.
  EXPECT_NEAR(value(51), start - 202.0, 1e-9);
  EXPECT_EQ(fit_done(), 1);
  const std::string stars = " " + std::string(71, '*');
  const std::vector<std::string> tail = {
      stars,
      "",
      "",
      " WARNING",
      "",
      " CONVERGENCE ASSUMED BECAUSE FRACTIONAL CHANGE IN VARIANCE",
      " WAS LESS THAN   5.00E-01",
      "",
      "",
      stars,
      "",
      " VARIANCE OF FIT          =      1.1111E+00 WITH    9 DEGREES OF FREEDOM",
      " SUM OF RESIDUALS SQUARED =      9.9999E+00",
      " SQUARE ROOT OF VARIANCE  =      1.0541E+00",
      " COULD NOT INVERT THE INFORMATION MATRIX",
  };
  const auto out = out_lines();
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(out.end() - static_cast<long>(tail.size()), out.end()), tail);
  EXPECT_FALSE(contains(out, " THE PROGRAM DID NOT CONVERGE TO THESE VALUES."));  // second iteration
  EXPECT_FALSE(contains(out, " INVERSE OF INFORMATION MATRIX"));
}

}  // namespace
}  // namespace tolv::test
