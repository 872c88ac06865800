#include <gtest/gtest.h>

#include <cmath>

#include "engine/support/engine_test_support.h"
#include "fit/f_statistics.h"
#include "state/analysis.h"

namespace tolv::test {
namespace {

class FStatistic : public ::testing::Test {
 protected:
  ScratchDir dir;
  Analysis& a = the_analysis();
  void SetUp() override { start_engine(dir); }
};

// Exact quantiles against the two approximations; both stay within 2 %.
TEST_F(FStatistic, ApproximatesExactQuantilesOnBothBranches) {
  struct Case {
    int n, m;
    double p, exact;
  };
  const Case cases[] = {
      {5, 95, 0.95, 2.310225},   // closed form
      {5, 5, 0.95, 5.050329},    // closed form at its smallest sizes
      {2, 498, 0.95, 3.013826},  // Paulson
      {4, 100, 0.95, 2.462613},  // Paulson: one side below five
      {2, 20, 0.95, 3.492828},
      {3, 30, 0.99, 4.509910},
  };
  for (const Case& c : cases) {
    a.fit.fit_interrupted = 0;
    const double f = FSTAT(a, c.n, c.m, c.p);
    EXPECT_NEAR(f, c.exact, 0.02 * c.exact) << c.n << "," << c.m << "," << c.p;
    EXPECT_EQ(a.fit.fit_interrupted, 0);
  }
}

// The approximations' own values, worked out independently: a wrong digit in
// one of their constants moves these long before it leaves the 2 % above.
// The Paulson values are bisection midpoints (or doublings) and so exact
// binary fractions.
TEST_F(FStatistic, ApproximationsToTheirLastDigits) {
  struct Case {
    int n, m;
    double p, value;
  };
  const Case cases[] = {
      {5, 95, 0.95, 2.3398806640146854},   {5, 5, 0.95, 5.130116267270888},
      {20, 104, 0.67, 1.1325262380806256}, {104, 104, 0.99, 1.5831627500930783},
      {6, 110, 0.95, 2.200357908222813},   {2, 498, 0.95, 2.987335205078125},
      {4, 100, 0.95, 2.455413818359375},   {2, 20, 0.95, 3.468353271484375},
      {3, 30, 0.99, 4.514312744140625},    {1, 3, 0.95, 10.509490966796875},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FSTAT(a, c.n, c.m, c.p), c.value, 1e-12 * c.value) << c.n << "," << c.m << "," << c.p;
}

TEST_F(FStatistic, RefusesBadArgumentsWithTheirLines) {
  struct Case {
    int n, m;
    double p;
    const char* line;
  };
  const Case cases[] = {
      {5, 10, 0.5, "  FSTAT-E P must be > 0.5"},
      {5, 10, 0.3, "  FSTAT-E P must be > 0.5"},
      {0, 10, 0.95, "  FSTAT-F  n must be greater than zero 0"},
      {3, -2, 0.95, "  FSTAT-F m must be greater than zero -2"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.file("out.log"));
    a.fit.fit_interrupted = 0;
    EXPECT_EQ(FSTAT(a, c.n, c.m, c.p), 0.0);
    EXPECT_EQ(a.fit.fit_interrupted, -1);
    const auto lines = read_lines(dir.file("out.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
}

// One denominator degree of freedom at 99 % lies beyond what the
// approximation can reach; the search stops at its bound instead of doubling
// for ever.
TEST_F(FStatistic, UnreachableQuantileStopsAtTheBound) {
  a.fit.fit_interrupted = 0;
  EXPECT_EQ(FSTAT(a, 1, 1, 0.99), 1099511627776.0);
  EXPECT_EQ(a.fit.fit_interrupted, 0);
}

}  // namespace
}  // namespace tolv::test
