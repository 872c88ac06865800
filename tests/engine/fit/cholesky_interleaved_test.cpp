// The factor and the substitutions that work on several independent sums at
// a time against the same sums taken one by one, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "fit/cholesky.h"

namespace tolv::test {
namespace {

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// A symmetric positive definite matrix of size N with entries of mixed
// magnitude, so that a sum taken in another order would show.
std::unique_ptr<SlotMatrix> spd_matrix(int n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto b = std::make_unique<SlotMatrix>();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) (*b)(i, j) = u(rng) * std::pow(10.0, 3 * u(rng));
  auto a = std::make_unique<SlotMatrix>();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double s = i == j ? 1.0 : 0.0;
      for (int k = 1; k <= n; ++k) s += (*b)(k, i) * (*b)(k, j);
      (*a)(i, j) = s;
    }
  return a;
}

class CholeskyInterleaved : public ::testing::TestWithParam<int> {};

// Row i of the factor, entry by entry: the pivot, then each entry of the
// row with its own sum over the rows above.
TEST_P(CholeskyInterleaved, FactorGivesTheBitsOfOneSumAtATime) {
  const int n = GetParam();
  const auto a = spd_matrix(n, 7 + static_cast<unsigned>(n));
  auto work = std::make_unique<CholeskyWork>();
  ASSERT_TRUE(cholesky_factor(*work, *a, n));
  if (n == 1) return;  // a 1 x 1 system is solved from A itself
  auto u = std::make_unique<SlotMatrix>();
  (*u)(1, 1) = std::sqrt(std::fabs((*a)(1, 1)));
  for (int j = 2; j <= n; ++j) (*u)(1, j) = (*a)(1, j) / (*u)(1, 1);
  for (int i = 2; i <= n; ++i)
    for (int j = i; j <= n; ++j) {
      double sum = 0.0;
      for (int k = 1; k < i; ++k) sum += (*u)(k, i) * (*u)(k, j);
      const double t = (*a)(i, j) - sum;
      (*u)(i, j) = j == i ? std::sqrt(std::fabs(t)) : t / (*u)(i, i);
    }
  for (int i = 1; i <= n; ++i)
    for (int j = i; j <= n; ++j)
      EXPECT_TRUE(same_bits(work->U(i, j), (*u)(i, j))) << "U(" << i << ", " << j << ")";
}

// A whole group and a part of one; the work vector as the last one's own
// substitution leaves it.
TEST_P(CholeskyInterleaved, GroupedSubstitutionsGiveTheBitsOfOneEach) {
  const int n = GetParam();
  const auto a = spd_matrix(n, 11 + static_cast<unsigned>(n));
  auto work = std::make_unique<CholeskyWork>();
  ASSERT_TRUE(cholesky_factor(*work, *a, n));
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  constexpr int G = kSubstituteGroup;
  static double b[G][kSlots], x[G][kSlots], one[kSlots];
  for (auto& column : b)
    for (int k = 0; k < n; ++k) column[k] = u(rng) * std::pow(10.0, 4 * u(rng));
  b[1][0] = -0.0;
  for (const int count : {G, 3}) {
    double* xs[G];
    const double* bs[G];
    for (int c = 0; c < G; ++c) {
      xs[c] = x[c];
      bs[c] = b[c];
    }
    cholesky_substitute_group(*work, *a, xs, bs, count, n);
    const ParamVector group_y = work->y;
    for (int c = 0; c < count; ++c) {
      cholesky_substitute(*work, *a, one, b[c], n);
      for (int k = 0; k < n; ++k)
        EXPECT_TRUE(same_bits(x[c][k], one[k])) << count << " sides, column " << c << " element " << k << ": "
                                                << x[c][k] << " against " << one[k];
    }
    if (n > 1) {
      for (int k = 1; k <= n; ++k)
        EXPECT_TRUE(same_bits(group_y(k), work->y(k))) << count << " sides, work vector " << k;
    }
  }
}

// The columns of the inverse, group by group as the fit takes them (the
// later ones not starting at column 1, the last a part group), against the
// group's substitutions of the unit vectors themselves.
TEST_P(CholeskyInterleaved, InverseGroupsGiveTheBitsOfTheGroupAgainstUnitVectors) {
  const int n = GetParam();
  const auto a = spd_matrix(n, 13 + static_cast<unsigned>(n));
  auto work = std::make_unique<CholeskyWork>();
  ASSERT_TRUE(cholesky_factor(*work, *a, n));
  constexpr int G = kSubstituteGroup;
  static double units[G][kSlots], x[G][kSlots], expected[G][kSlots];
  for (int first = 1; first <= n; first += G) {
    const int count = std::min(G, n - first + 1);
    double* xs[G];
    double* es[G];
    const double* bs[G];
    for (int c = 0; c < G; ++c) {
      std::fill_n(units[c], n, 0.0);
      if (c < count) units[c][first + c - 1] = 1.0;
      xs[c] = x[c];
      es[c] = expected[c];
      bs[c] = units[c];
    }
    cholesky_substitute_group(*work, *a, es, bs, count, n);
    const ParamVector group_y = work->y;
    cholesky_inverse_group(*work, *a, xs, first, count, n);
    for (int c = 0; c < count; ++c)
      for (int k = 0; k < n; ++k)
        EXPECT_TRUE(same_bits(x[c][k], expected[c][k]))
            << "column " << first + c << " element " << k << ": " << x[c][k] << " against " << expected[c][k];
    if (n > 1) {
      for (int k = 1; k <= n; ++k)
        EXPECT_TRUE(same_bits(work->y(k), group_y(k))) << "from column " << first << ", work vector " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CholeskyInterleaved, ::testing::Values(1, 2, 7, 16, 17, 40),
                         [](const ::testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

}  // namespace
}  // namespace tolv::test
