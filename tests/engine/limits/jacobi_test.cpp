#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fit/jacobi.h"

namespace tolv {
namespace {

void load(SlotMatrix& m, const std::vector<std::vector<double>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows.size(); ++j) m(int(i) + 1, int(j) + 1) = rows[i][j];
}

void set_identity(SlotMatrix& e) {
  e.cells.fill(0.0);
  for (int i = 1; i <= kSlots; ++i) e(i, i) = 1.0;
}

// Static: two 400 x 400 matrices are too large for the stack.
SlotMatrix c;
SlotMatrix e;

TEST(JacobiEigen, TridiagonalThreeByThreeGivesItsKnownEigenpairs) {
  const std::vector<std::vector<double>> m = {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}};
  load(c, m);
  set_identity(e);
  jacobi_eigen(c, e, 3);

  // Eigenvalues 2 + sqrt 2, 2 - sqrt 2 and 2 with eigenvectors
  // (1, sqrt 2, 1)/2, (1, -sqrt 2, 1)/2 and (1, 0, -1)/sqrt 2, up to sign and order.
  std::vector<double> found = {c(1, 1), c(2, 2), c(3, 3)};
  std::vector<double> expected = {2 + std::sqrt(2.0), 2 - std::sqrt(2.0), 2.0};
  for (int k = 1; k <= 3; ++k) {
    const double lambda = c(k, k);
    bool known = false;
    for (double x : expected) known = known || std::fabs(x - lambda) < 1e-9;
    EXPECT_TRUE(known) << "eigenvalue " << lambda;
    // A v = lambda v with the original matrix, and v of unit length.
    double length = 0.0;
    for (int i = 1; i <= 3; ++i) {
      double av = 0.0;
      for (int j = 1; j <= 3; ++j) av += m[i - 1][j - 1] * e(j, k);
      EXPECT_NEAR(av, lambda * e(i, k), 1e-9);
      length += e(i, k) * e(i, k);
    }
    EXPECT_NEAR(length, 1.0, 1e-12);
    for (int i = 1; i <= 3; ++i)
      if (i != k) {
        EXPECT_NEAR(c(i, k), 0.0, 1e-7);
      }
  }
  EXPECT_NEAR(found[0] + found[1] + found[2], 6.0, 1e-12);
  // Rows beyond the block are never touched.
  EXPECT_EQ(e(4, 1), 0.0);
  EXPECT_EQ(e(4, 4), 1.0);
}

// A 2 x 2 block takes one rotation, whose formulas fix which eigenpair lands
// in which column and with which sign; the search order of the confidence
// limits follows from that.
struct TwoByTwoCase {
  const char* name;
  double c11, c12, c22;
  double lambda1, v1[2];
  double lambda2, v2[2];
};

class JacobiTwoByTwo : public ::testing::TestWithParam<TwoByTwoCase> {};

TEST_P(JacobiTwoByTwo, OneRotationGivesTheEigenpairsInItsOrder) {
  const TwoByTwoCase& k = GetParam();
  load(c, {{k.c11, k.c12}, {k.c12, k.c22}});
  set_identity(e);
  jacobi_eigen(c, e, 2);
  EXPECT_NEAR(c(1, 1), k.lambda1, 1e-12);
  EXPECT_NEAR(c(2, 2), k.lambda2, 1e-12);
  EXPECT_NEAR(c(1, 2), 0.0, 1e-12);
  EXPECT_NEAR(c(2, 1), 0.0, 1e-12);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(e(i, 1), k.v1[i - 1], 1e-12) << "row " << i;
    EXPECT_NEAR(e(i, 2), k.v2[i - 1], 1e-12) << "row " << i;
  }
}

const double kHalfRoot2 = std::sqrt(0.5);
const double kCos22 = std::cos(std::acos(-1.0) / 8);  // cos 22.5 degrees
const double kSin22 = std::sin(std::acos(-1.0) / 8);

INSTANTIATE_TEST_SUITE_P(
    Cases, JacobiTwoByTwo,
    ::testing::Values(
        // Equal diagonal: a 45-degree rotation, the larger eigenvalue first.
        TwoByTwoCase{"EqualDiagonal", 1.0, 0.5, 1.0, 1.5, {kHalfRoot2, kHalfRoot2}, 0.5, {-kHalfRoot2, kHalfRoot2}},
        // C(1,1) < C(2,2): the sign turns with x, the smaller eigenvalue first.
        TwoByTwoCase{"SmallerFirstDiagonal", 1.0, 0.5, 2.0, 1.5 - kHalfRoot2, {kCos22, -kSin22}, 1.5 + kHalfRoot2, {kSin22, kCos22}},
        // C(1,1) > C(2,2) with a negative coupling.
        TwoByTwoCase{"LargerFirstDiagonalNegativeCoupling", 2.0, -0.5, 1.0, 1.5 + kHalfRoot2, {kCos22, -kSin22}, 1.5 - kHalfRoot2, {kSin22, kCos22}}),
    [](const ::testing::TestParamInfo<TwoByTwoCase>& info) { return std::string(info.param.name); });

TEST(JacobiEigen, AlreadyDiagonalMatrixIsLeftAsItIs) {
  // Only baseline offsets of different data sets fitted: the correlation
  // matrix is the identity, all off-diagonal elements exactly zero.
  load(c, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
  set_identity(e);
  jacobi_eigen(c, e, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(c(i, j), i == j ? 1.0 : 0.0);
      EXPECT_EQ(e(i, j), i == j ? 1.0 : 0.0);
      EXPECT_FALSE(std::isnan(c(i, j)));
    }
}

TEST(JacobiEigen, PartlyZeroOffDiagonalStillConverges) {
  // Set 1 and set 2 uncoupled, set 2 and 3 coupled: the zero pair must not
  // be rotated (its rotation would be 0/0 on the equal diagonal).
  load(c, {{1, 0, 0}, {0, 1, 0.5}, {0, 0.5, 1}});
  set_identity(e);
  jacobi_eigen(c, e, 3);
  std::vector<double> d = {c(1, 1), c(2, 2), c(3, 3)};
  std::sort(d.begin(), d.end());
  EXPECT_NEAR(d[0], 0.5, 1e-12);
  EXPECT_NEAR(d[1], 1.0, 1e-12);
  EXPECT_NEAR(d[2], 1.5, 1e-12);
  EXPECT_EQ(e(1, 1), 1.0);
}

TEST(JacobiEigen, SingleParameterHasNoRotation) {
  load(c, {{1}});
  c(1, 2) = 0.25;  // outside the 1 x 1 block: must not be looked at
  set_identity(e);
  jacobi_eigen(c, e, 1);
  EXPECT_EQ(c(1, 1), 1.0);
  EXPECT_EQ(e(1, 1), 1.0);
  EXPECT_EQ(e(1, 2), 0.0);
}

}  // namespace
}  // namespace tolv
