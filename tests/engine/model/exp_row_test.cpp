// The row exponentials against the scalar kernel, bit for bit, for every
// routine this processor runs: the model's range, random bit patterns over
// all doubles, each special class and every row length (the padded end).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/exp_kernel.h"
#include "model/exp_vector.h"

namespace tolv::test {
namespace {

struct Routine {
  const char* name;
  ExpRowFunction row;
  bool (*runs)();
};

bool always() { return true; }

const Routine kRoutines[] = {
    {"avx512", &exp_vector_avx512, &processor_runs_avx512},
    {"avx2", &exp_vector_avx2, &processor_runs_avx2},
    {"scalar", &exp_row_scalar, &always},
};

uint64_t bits_of(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

class ExpRow : public ::testing::TestWithParam<Routine> {
 protected:
  void SetUp() override {
    if (!GetParam().runs()) GTEST_SKIP() << "this processor lacks " << GetParam().name;
  }
  // X through the routine in rows of N, each value compared with the kernel.
  void expect_kernel_bits(const std::vector<double>& x, int n = 64) {
    std::vector<double> y(x.size());
    for (std::size_t k = 0; k < x.size(); k += static_cast<std::size_t>(n)) {
      const int count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(n), x.size() - k));
      GetParam().row(x.data() + k, y.data() + k, count, model_exp_function);
    }
    for (std::size_t k = 0; k < x.size(); ++k)
      ASSERT_EQ(bits_of(y[k]), bits_of(model_exp_function(x[k]))) << "exp(" << x[k] << ") in rows of " << n;
  }
};

TEST_P(ExpRow, GivesTheKernelsBitsOverTheModelsRange) {
  std::mt19937_64 rng(22);
  std::uniform_real_distribution<double> u(-746.0, 88.0);
  std::vector<double> x(1 << 20);
  for (double& v : x) v = u(rng);
  expect_kernel_bits(x);
}

TEST_P(ExpRow, GivesTheKernelsBitsForAnyBitPattern) {
  std::mt19937_64 rng(7);
  std::vector<double> x(1 << 18);
  for (double& v : x) {
    const uint64_t b = rng();
    std::memcpy(&v, &b, sizeof v);
  }
  expect_kernel_bits(x);
  // And with the exponent field of small and moderate arguments, where the
  // sequence is formed in the registers.
  for (double& v : x) {
    const uint64_t b = (rng() & 0x800fffffffffffffULL) | (static_cast<uint64_t>(0x3c0 + rng() % 0x50) << 52);
    std::memcpy(&v, &b, sizeof v);
  }
  expect_kernel_bits(x);
}

TEST_P(ExpRow, GivesTheKernelsBitsForEverySpecialClass) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> x = {
      0.0, -0.0, 5e-324, -5e-324, 1e-310,                                     // zero, denormal arguments
      0x1p-54, -0x1p-54, std::nextafter(0x1p-54, 0.0), 0x1p-55, 1e-17,        // the small edge
      std::nextafter(512.0, 0.0), 512.0, -512.0, std::nextafter(-512.0, 0.0),  // the large edge
      -708.39, -709.0, -740.0, -745.13, -745.14, -746.0, -1e3, -1e300,          // subnormal and zero results
      709.78, 709.79, 710.0, 1e3, 1e300,                                       // overflow
      inf, -inf, nan, -nan,
      88.0, -88.0, 87.999, 1.0, -1.0, 0.5, std::log(2.0) / 256, -std::log(2.0) / 256,
  };
  for (int n = 1; n <= 9; ++n) expect_kernel_bits(x, n);
}

TEST_P(ExpRow, FillsEveryRowLength) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-90.0, 90.0);
  for (int n = 1; n <= 70; ++n) {
    std::vector<double> x(static_cast<std::size_t>(n) + 1);
    for (double& v : x) v = u(rng);
    std::vector<double> y(x.size(), -7.0);
    GetParam().row(x.data(), y.data(), n, model_exp_function);
    for (int k = 0; k < n; ++k) ASSERT_EQ(bits_of(y[k]), bits_of(model_exp_function(x[k]))) << n << " " << k;
    EXPECT_EQ(y[static_cast<std::size_t>(n)], -7.0) << "wrote past a row of " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, ExpRow, ::testing::ValuesIn(kRoutines),
                         [](const ::testing::TestParamInfo<Routine>& info) { return std::string(info.param.name); });

// A routine one unit in the last place off for one argument class is
// refused by the check at load, so the engine would keep the scalar kernel.
void off_by_one_ulp_below_minus_one(const double* x, double* y, int n, ExpFunction scalar) {
  for (int k = 0; k < n; ++k) y[k] = x[k] < -1.0 ? std::nextafter(scalar(x[k]), 1.0) : scalar(x[k]);
}

void wrong_for_nan(const double* x, double* y, int n, ExpFunction scalar) {
  for (int k = 0; k < n; ++k) y[k] = std::isnan(x[k]) ? 0.0 : scalar(x[k]);
}

TEST(ExpRowCheck, RefusesARoutineThatDiffersAnywhere) {
  EXPECT_TRUE(row_agrees_with_scalar(&exp_row_scalar, model_exp_function));
  EXPECT_FALSE(row_agrees_with_scalar(&off_by_one_ulp_below_minus_one, model_exp_function));
  EXPECT_FALSE(row_agrees_with_scalar(&wrong_for_nan, model_exp_function));
}

TEST(ExpRowCheck, UsesTheWidestRoutineThatAgrees) {
  const std::string in_use = exp_row_routine();
  if (processor_runs_avx512())
    EXPECT_EQ(in_use, "avx512");
  else if (processor_runs_avx2())
    EXPECT_EQ(in_use, "avx2");
  else
    EXPECT_EQ(in_use, "scalar");
}

}  // namespace
}  // namespace tolv::test
