// The axis rounding, in 64-bit form (the fit plots' clipping range) and as
// the program's export tkrnd2 with 32-bit arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "plots/axis_rounding.h"
#include "tolvcalc.h"

namespace {

struct RoundingCase {
  double a, b;
  double lo, hi;
  int32_t n;
};

// Each case exercises a different path of the rounding loop: no change,
// repeated halving, negative ends, doubling, halved after doubling (the loop
// stops with ten intervals), and halvings from a negative power of ten; then
// doubling twice, a lower end moved down twice (past zero, then again because
// it lies within a fifth of an interval of the data), and an upper end of zero
// below the data that the final step raises by one interval.
const RoundingCase kCases[] = {
    {0.3, 7.2, 0.0, 8.0, 8},
    {6.5, 7.2, 6.375, 7.25, 7},
    {-3.7, -1.2, -4.0, -1.0, 6},
    {1.0, 100.0, 0.0, 120.0, 6},
    {-14.52, 3.47, -16.0, 4.0, 10},
    {0.001, 0.0045, 0.000625, 0.005, 7},
    {0.1, 29.8, 0.0, 32.0, 8},
    {-0.9, 3.0, -2.0, 4.0, 6},
    {-5.0, 0.5, -6.0, 1.0, 7},
};

TEST(AxisTicks, RoundsTheRangeToMultiplesOfTheTickInterval) {
  for (const RoundingCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    const tolv::AxisRange r = tolv::axis_ticks(c.a, c.b);
    EXPECT_NEAR(r.lo, c.lo, 1e-12);
    EXPECT_NEAR(r.hi, c.hi, 1e-12);
    EXPECT_EQ(r.intervals, c.n);
  }
}

TEST(Tkrnd2, GivesTheSameAxesForSinglePrecisionArguments) {
  for (const RoundingCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    float a = static_cast<float>(c.a), b = static_cast<float>(c.b);
    float lo = -99.0f, hi = -99.0f;
    int32_t n = -1;
    tkrnd2(&a, &b, &lo, &hi, &n);
    EXPECT_FLOAT_EQ(lo, static_cast<float>(c.lo));
    EXPECT_FLOAT_EQ(hi, static_cast<float>(c.hi));
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(a, static_cast<float>(c.a));  // the range itself is left alone
  }
}

// Ranges the rounding rule has no answer for still give an axis that can be
// drawn: finite ends around the data and at least one interval.
TEST(AxisTicks, RangesOutsideTheRuleGiveADrawableAxis) {
  const double inf = INFINITY;
  const struct {
    double a, b;
    double lo_at_most, hi_at_least;  // the axis covers these
  } cases[] = {
      {3.0, 3.0, 3.0, 3.0},       // every concentration the same
      {-2.5, -2.5, -2.5, -2.5},
      {0.0, 0.0, 0.0, 0.0},
      {7.2, 0.3, 0.3, 7.2},       // reversed
      {NAN, 1.0, -2.0, 2.0},      // not finite: a fixed axis
      {0.0, inf, -2.0, 2.0},
      {-1e308, 1e308, -2.0, 2.0},  // a range wider than a double holds
      {1e6, 1e6 + 1e-9, 1e6, 1e6},  // at the limit of precision: must end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
    const tolv::AxisRange r = tolv::axis_ticks(c.a, c.b);
    EXPECT_TRUE(std::isfinite(r.lo) && std::isfinite(r.hi));
    EXPECT_LE(r.lo, c.lo_at_most);
    EXPECT_GE(r.hi, c.hi_at_least);
    EXPECT_LT(r.lo, r.hi);
    EXPECT_GE(r.intervals, 1);
  }
}

TEST(AxisTicks, EqualEndsAreRoundedAsHalfAndTwiceTheValue) {
  const tolv::AxisRange r = tolv::axis_ticks(3.0, 3.0);
  const tolv::AxisRange widened = tolv::axis_ticks(1.5, 6.0);
  EXPECT_EQ(r.lo, widened.lo);
  EXPECT_EQ(r.hi, widened.hi);
  EXPECT_EQ(r.intervals, widened.intervals);
}

// A plot file may carry values up to the largest 32-bit number; rounding
// such a range outwards must not run past what the 32-bit axis ends hold.
TEST(Tkrnd2, RangesAtTheTopOfTheSinglePrecisionRangeKeepFiniteEnds) {
  const float top = std::numeric_limits<float>::max();
  const struct {
    float xmin, xmax;
  } cases[] = {{0.0f, top}, {-top, 0.0f}, {-top, top}, {3.0e38f, top}, {top, top}, {-1.0f, top}};
  for (const auto& c : cases) {
    float a = c.xmin, b = c.xmax, lo = 0.0f, hi = 0.0f;
    int32_t n = 0;
    tkrnd2(&a, &b, &lo, &hi, &n);
    SCOPED_TRACE(std::to_string(c.xmin) + " .. " + std::to_string(c.xmax));
    EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi));
    EXPECT_LE(lo, std::min(c.xmin, c.xmax));
    EXPECT_GE(hi, std::max(c.xmin, c.xmax));
    EXPECT_GE(n, 1);
  }
}

}  // namespace
