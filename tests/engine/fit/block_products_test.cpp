// The vector kernels of the information-matrix sums (and the sum of squares
// they keep beside them) against the same sums added point by point, to the
// bit, for every entry count they take; and the kernel the machine is given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fit/block_products.h"

namespace tolv::test {
namespace {

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::vector<ProductsKernel> kernels_of_this_machine() {
  std::vector<ProductsKernel> k{ProductsKernel::Baseline};
  if (__builtin_cpu_supports("avx2")) k.push_back(ProductsKernel::Avx2);
  return k;
}

std::string kernel_name(ProductsKernel k) { return k == ProductsKernel::Avx2 ? "avx2" : "baseline"; }

// Entries with the values that tell an addition order or a lost sign apart:
// -0, subnormals, magnitudes far apart, and now and then an infinity.
double awkward_value(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  switch (kind(rng)) {
    case 0: return -0.0;
    case 1: return 0.0;
    case 2: return u(rng) * std::numeric_limits<double>::denorm_min() * 1e3;
    case 3: return u(rng) * 1e150;
    case 4: return u(rng) * 1e-150;
    default: return u(rng) * std::pow(10.0, u(rng) * 8);
  }
}

struct PlainSums {
  HeldGradient gradient;
  HeldInfo info;
  double squares;
};

// The sums one point after the other, each product added as it is formed.
void add_point_by_point(int m, const BlockColumns& columns, const double* r, int count, PlainSums& s) {
  for (int k = 0; k < count; ++k) {
    s.squares += r[k] * r[k];
    for (int p = 0; p < m; ++p) {
      s.gradient[p] += r[k] * columns.value[p][k];
      for (int q = p; q < m; ++q) s.info[p][q] += columns.value[p][k] * columns.value[q][k];
    }
  }
}

class BlockProductsCount : public ::testing::TestWithParam<int> {};

// Several blocks in a row on the same held sums, which start from earlier
// sums (not 0); entries outside the upper triangle of the M x M block and
// the gradient beyond M are never touched.
TEST_P(BlockProductsCount, EveryKernelGivesThePointByPointBits) {
  const int m = GetParam();
  for (const ProductsKernel kernel : kernels_of_this_machine()) {
    std::mt19937_64 rng(1000 + static_cast<unsigned>(m));
    PlainSums expected;
    for (auto& g : expected.gradient) g = awkward_value(rng);
    for (auto& row : expected.info)
      for (auto& x : row) x = awkward_value(rng);
    expected.squares = awkward_value(rng);
    PlainSums got = expected;
    for (const int count : {kFitBlock, 1, 3, kFitBlock - 1, 17}) {
      BlockColumns columns;
      for (auto& column : columns.value)
        for (auto& x : column) x = awkward_value(rng);
      double r[kFitBlock];
      for (double& x : r) x = awkward_value(rng);
      add_point_by_point(m, columns, r, count, expected);
      add_block_products(kernel, m, columns, r, count, got.gradient, got.info, got.squares);
    }
    EXPECT_TRUE(same_bits(got.squares, expected.squares))
        << kernel_name(kernel) << " squares: " << got.squares << " against " << expected.squares;
    for (int p = 0; p < DerivativeRow::kMaxEntries; ++p) {
      EXPECT_TRUE(same_bits(got.gradient[p], expected.gradient[p]))
          << kernel_name(kernel) << " gradient " << p << ": " << got.gradient[p] << " against " << expected.gradient[p];
      for (int q = 0; q < DerivativeRow::kMaxEntries; ++q)
        EXPECT_TRUE(same_bits(got.info[p][q], expected.info[p][q]))
            << kernel_name(kernel) << " info " << p << ", " << q << ": " << got.info[p][q] << " against "
            << expected.info[p][q];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EntryCounts, BlockProductsCount, ::testing::Range(1, kMaxVectorEntries + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Entries" + std::to_string(info.param);
                         });

// A product of -0 added to a sum of -0 keeps the sign; a kernel that made
// its broadcast by adding to 0 would turn it into +0.
TEST(BlockProducts, KeepTheSignOfAZeroSum) {
  for (const ProductsKernel kernel : kernels_of_this_machine()) {
    HeldGradient gradient{};
    HeldInfo info{};
    gradient[0] = -0.0;
    info[0][0] = -0.0;
    info[0][1] = -0.0;
    BlockColumns columns{};
    columns.value[0][0] = -0.0;
    columns.value[1][0] = 1.0;
    const double r[1] = {1.0};
    double squares = 0.0;
    add_block_products(kernel, 2, columns, r, 1, gradient, info, squares);
    EXPECT_TRUE(std::signbit(gradient[0])) << kernel_name(kernel);
    EXPECT_TRUE(std::signbit(info[0][1])) << kernel_name(kernel);
    EXPECT_FALSE(std::signbit(info[0][0])) << kernel_name(kernel);  // -0 * -0 = +0
  }
}

// A machine with AVX2 runs the four-lane kernel; one without it must never
// be handed it.
TEST(BlockProducts, TheMachineGetsTheWidestKernelItCanRun) {
  const ProductsKernel expected =
      __builtin_cpu_supports("avx2") ? ProductsKernel::Avx2 : ProductsKernel::Baseline;
  EXPECT_EQ(chosen_products_kernel(), expected);
}

}  // namespace
}  // namespace tolv::test
