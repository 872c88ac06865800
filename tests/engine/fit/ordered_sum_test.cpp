// The fast in-order sum against the plain loop of rounded additions, to the
// bit, on the values where a sum on a grid could go wrong: binades left at
// and between the stretches it adds at once, values halfway between grid
// points, zeros, subnormals, values near the binade's width, huge values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fit/ordered_sum.h"

namespace tolv::test {
namespace {

double plain_loop(double start, const std::vector<double>& x) {
  double s = start;
  for (double v : x) s += v;
  return s;
}

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

void expect_chain(double start, const std::vector<double>& x) {
  const double want = plain_loop(start, x);
  const double got = ordered_sum(start, x.data(), static_cast<int>(x.size()));
  EXPECT_EQ(bits(got), bits(want)) << "got " << got << ", the chain gives " << want;
}

std::vector<double> uniform(int n, double lo, double hi, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> d(lo, hi);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (double& v : x) v = d(rng);
  return x;
}

// Squares of residuals of one scale, as the fit forms them.
std::vector<double> squares(int n, double scale, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::normal_distribution<double> d(0.0, scale);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (double& v : x) {
    const double r = d(rng);
    v = r * r;
  }
  return x;
}

// Multiples of 2^-53 and 2^-52 onto 1: every odd multiple of 2^-53 is halfway
// between two grid points of the binade [1, 2), and the chain rounds it to
// whichever neighbour is even.
std::vector<double> ties_onto_one(int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> k(0, 7);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (double& v : x) v = std::ldexp(static_cast<double>(k(rng)), -53);
  return x;
}

struct SumCase {
  std::string name;
  double start;
  std::function<std::vector<double>()> values;
};

constexpr double kSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<SumCase> sum_cases() {
  return {
      {"Empty", 0.0, [] { return std::vector<double>{}; }},
      {"OneValue", 0.0, [] { return std::vector<double>{0.1}; }},
      {"UniformFromZero", 0.0, [] { return uniform(100000, 0.0, 1.0, 1); }},
      {"SquaresOfSmallResiduals", 0.0, [] { return squares(100000, 1e-3, 2); }},
      {"SquaresOfLargeResiduals", 0.0, [] { return squares(100000, 1e4, 3); }},
      {"ScalesJumpingBetweenValues", 0.0,
       [] {
         std::vector<double> x = uniform(20000, 0.0, 1.0, 4);
         std::mt19937 rng(5);
         std::uniform_int_distribution<int> e(-60, 60);
         for (double& v : x) v = std::ldexp(v, e(rng));
         return x;
       }},
      // Ones, then values with fractions, from just below 2^10: the sum
      // reaches 2^10 exactly after the first 128 values, where stretches
      // that are split in halves meet, then crosses binades again.
      {"BinadeReachedAtAStretchEdge", 1024.0 - 128.0,
       [] {
         std::vector<double> x(128, 1.0);
         const std::vector<double> more = uniform(4000, 0.5, 1.5, 6);
         x.insert(x.end(), more.begin(), more.end());
         return x;
       }},
      {"BinadeLeftInsideAStretch", 1048576.0 - 60.3, [] { return uniform(4000, 0.99, 1.01, 7); }},
      // Values of every size in the binade's width, 2^53 grid steps of [1, 2).
      {"ValuesNearTheBinadeWidth", 1.0,
       [] {
         return std::vector<double>{1.0 - 0x1p-53, 0x1p-1, 1.0, 0x1p+1 - 0x1p-51, 0x1p-52, 3.0, 0x1p+2 - 0x1p-50,
                                    0x1p-49, 7.999999999, 0.25};
       }},
      {"StepsJustBelowTheBinadeWidth", 0x1p+52, [] { return std::vector<double>(300, 0x1p+51 - 1.0); }},
      {"TiesOntoOne", 1.0, [] { return ties_onto_one(5000, 8); }},
      {"OneTieAmongManyValues", 1.0,
       [] {
         std::vector<double> x(1000, 0x1p-52);
         x[517] = 0x1p-53;
         return x;
       }},
      {"Zeros", 0.0, [] { return std::vector<double>(1000, 0.0); }},
      {"ZerosOntoASum", 3.5, [] { return std::vector<double>(1000, 0.0); }},
      {"NegativeZeros", 0.0, [] { return std::vector<double>(200, -0.0); }},
      {"Subnormals", 0.0, [] { return std::vector<double>(5000, 3 * kSubnormal); }},
      {"SubnormalsOntoOne", 1.0, [] { return std::vector<double>(5000, kSubnormal); }},
      // A sum too small for its grid to be formed: the values are added one
      // by one, then on the grid once the sum has grown.
      {"TinySumGrowing", 0x1p-1000,
       [] {
         std::vector<double> x = uniform(3000, 0.0, 1.0, 9);
         for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::ldexp(x[i], -1000 + static_cast<int>(i / 10));
         return x;
       }},
      {"OneHugeValue", 0.0,
       [] {
         std::vector<double> x = uniform(5000, 0.0, 1.0, 10);
         x[2500] = 1e300;
         return x;
       }},
      {"HugeSumsOverflowing", 0.0, [] { return std::vector<double>(300, 1e306); }},
      {"AnInfinity", 0.0,
       [] {
         std::vector<double> x = uniform(500, 0.0, 1.0, 11);
         x[300] = kInfinity;
         return x;
       }},
      {"ANaN", 0.0,
       [] {
         std::vector<double> x = uniform(500, 0.0, 1.0, 12);
         x[40] = std::numeric_limits<double>::quiet_NaN();
         return x;
       }},
      {"NegativeValuesAmongOthers", 10.0, [] { return uniform(3000, -1.0, 1.0, 13); }},
      {"NegativeStart", -50.0, [] { return uniform(3000, 0.0, 0.1, 14); }},
      {"LongRunInOneBinade", 0x1p+40, [] { return uniform(1000000, 0.0, 1e-3, 15); }},
      {"LengthsOffTheVectorWidth", 0.0, [] { return uniform(1283, 0.0, 2.0, 16); }},
  };
}

class OrderedSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(OrderedSum, GivesTheChainsBits) {
  const SumCase& c = GetParam();
  expect_chain(c.start, c.values());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderedSum, ::testing::ValuesIn(sum_cases()),
                         [](const ::testing::TestParamInfo<SumCase>& i) { return i.param.name; });

// Segments of random length and kind one after another: scales that jump,
// runs of ties on a coarse grid, zeros, and a start that is zero or not.
std::vector<double> mixed_values(std::mt19937_64& rng) {
  std::vector<double> x;
  std::uniform_int_distribution<int> segments(1, 12), length(1, 700), kind(0, 4), exponent(-40, 40);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int s = segments(rng); s > 0; --s) {
    const int n = length(rng);
    const int k = kind(rng);
    const int e = exponent(rng);
    for (int i = 0; i < n; ++i) {
      double v = 0.0;
      if (k == 0) v = std::ldexp(unit(rng), e);
      if (k == 1) {
        const double r = unit(rng) - 0.5;
        v = std::ldexp(r * r, e);
      }
      if (k == 2) v = std::ldexp(std::floor(unit(rng) * 16.0), e);  // a coarse grid: ties
      if (k == 3) v = unit(rng) < 0.5 ? 0.0 : std::ldexp(unit(rng), e);
      if (k == 4) v = std::ldexp(1.0 + unit(rng) * 0x1p-40, e);  // few bits below most grids
      x.push_back(v);
    }
  }
  return x;
}

TEST(OrderedSumRandom, GivesTheChainsBitsForManySeeds) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937_64 rng(seed);
    const std::vector<double> x = mixed_values(rng);
    const double start = seed % 3 == 0 ? 0.0 : std::ldexp(std::uniform_real_distribution<double>(1.0, 2.0)(rng),
                                                           std::uniform_int_distribution<int>(-30, 50)(rng));
    expect_chain(start, x);
  }
}

// Steps formed for a binade away from the sum they are later added to, as a
// thread that formed the values does.
TEST(GridSteps, AddedInTheirBinadeGiveTheChainsBits) {
  const std::vector<double> x = squares(1000, 0.01, 17);
  double sum = 1234.5678;
  const GridSteps steps = grid_steps(x.data(), static_cast<int>(x.size()), grid_exponent(sum));
  ASSERT_TRUE(steps.usable());
  ASSERT_TRUE(add_grid_steps(sum, steps));
  EXPECT_EQ(bits(sum), bits(plain_loop(1234.5678, x)));
}

TEST(GridSteps, AreRefusedByASumOfAnotherBinadeOrOneTheyWouldLeave) {
  const std::vector<double> x = uniform(1000, 0.0, 1.0, 18);
  const GridSteps steps = grid_steps(x.data(), static_cast<int>(x.size()), grid_exponent(1500.0));
  ASSERT_TRUE(steps.usable());
  for (double sum : {3000.0, 700.0, 2048.0 - 10.0, 0.0}) {
    double s = sum;
    EXPECT_FALSE(add_grid_steps(s, steps)) << sum;
    EXPECT_EQ(bits(s), bits(sum));
  }
}

TEST(GridSteps, AreUnusableForATieOrANegativeValue) {
  const int e = grid_exponent(1.0);
  for (double v : {0x1p-53, 3 * 0x1p-53, -0x1p-40, std::numeric_limits<double>::quiet_NaN(), 1e300}) {
    const std::vector<double> x = {0x1p-52, v, 0x1p-51};
    EXPECT_FALSE(grid_steps(x.data(), 3, e).usable()) << v;
  }
}

}  // namespace
}  // namespace tolv::test
