/*
 * Checks a symmetric linear solver, a 3x3 determinant and a dot product against small cases with
 * exact answers. The solver tests build a matrix with matrix(), pass it to cholesky_solve with a
 * work area, and judge the ok flag and, where a solution is expected, the vector x. Matrix cells
 * count from 1, while x and b count from 0.
 */
#include <gtest/gtest.h>

#include "fit/cholesky.h"

namespace tolv::test {
namespace {

SlotMatrix matrix(std::initializer_list<std::initializer_list<double>> rows) {
  SlotMatrix m;
  int r = 1;
  for (auto row : rows) {
    int c = 1;
    for (double v : row) m(r, c++) = v;
    ++r;
  }
  return m;
}

TEST(CholeskySolve, SolvesASymmetricSystemAndLeavesItUnchanged) {
  static CholeskyWork work;
  static SlotMatrix A = matrix({{4, 2, 2}, {2, 5, 3}, {2, 3, 6}});
  const SlotMatrix before = A;
  const double b[3] = {6, 1, 14};  // A * (1, -2, 3)
  double x[3] = {};
  int32_t ok = 1;
  cholesky_solve(work, A, x, b, 3, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(x[0], 1.0, 1e-14);
  EXPECT_NEAR(x[1], -2.0, 1e-14);
  EXPECT_NEAR(x[2], 3.0, 1e-14);
  EXPECT_EQ(A.cells, before.cells);
}

TEST(CholeskySolve, OneByOne) {
  static CholeskyWork work;
  static SlotMatrix A = matrix({{-4}});
  const double b[1] = {2};
  double x[1] = {};
  int32_t ok = 1;
  cholesky_solve(work, A, x, b, 1, ok);
  EXPECT_EQ(ok, 1);
  // The sign survives for a single equation: 2 / -4 is -0.5, where a pivot taken by its magnitude
  // would give +0.5.
  EXPECT_EQ(x[0], -0.5);
}

TEST(CholeskySolve, ZeroPivotIsReported) {
  static CholeskyWork work;
  struct Case {
    const char* what;
    SlotMatrix A;
  };
  // The second matrix fails only after elimination: its last pivot is 4 - 2 * 2 = 0.
  static Case cases[] = {
      {"first pivot", matrix({{0, 1}, {1, 3}})},
      {"later pivot", matrix({{1, 2}, {2, 4}})},
  };
  for (Case& c : cases) {
    const double b[2] = {1, 1};
    double x[2] = {};
    // Starts at 1 so that the 0 expected below has to come from the solver.
    int32_t ok = 1;
    cholesky_solve(work, c.A, x, b, 2, ok);
    EXPECT_EQ(ok, 0) << c.what;
  }
}

// An indefinite matrix is factored with the magnitude of its negative pivot,
// which solves U^T U x = b for that U, not the original system.
TEST(CholeskySolve, NegativePivotTakenByItsMagnitude) {
  static CholeskyWork work;
  static SlotMatrix A = matrix({{1, 2}, {2, 1}});
  const double b[2] = {1, 1};
  double x[2] = {};
  int32_t ok = 1;
  cholesky_solve(work, A, x, b, 2, ok);
  EXPECT_EQ(ok, 1);
  // The second pivot is 1 - 4 = -3, taken as 3, so U^T U is {{1, 2}, {2, 7}} and x is (5/3, -1/3).
  EXPECT_NEAR(x[0], 5.0 / 3.0, 1e-14);
  EXPECT_NEAR(x[1], -1.0 / 3.0, 1e-14);
}

TEST(Det3, DeterminantOfColumns) {
  const double x[3] = {1, 2, 3}, y[3] = {4, 5, 6}, z[3] = {7, 8, 10};
  EXPECT_DOUBLE_EQ(det3(x, y, z), -3.0);
  EXPECT_DOUBLE_EQ(det3(y, x, z), 3.0);
  const double e1[3] = {1, 0, 0}, e2[3] = {0, 2, 0}, e3[3] = {0, 0, 3};
  EXPECT_DOUBLE_EQ(det3(e1, e2, e3), 6.0);
}

TEST(DotProduct, SumsTheLeadingElements) {
  const double x[3] = {1, 2, 3}, y[3] = {4, 5, 6};
  EXPECT_EQ(dot_product(3, x, y), 32.0);
  EXPECT_EQ(dot_product(2, x, y), 14.0);
  EXPECT_EQ(dot_product(0, x, y), 0.0);
  // A negative count sums nothing, just as zero does.
  EXPECT_EQ(dot_product(-1, x, y), 0.0);
}

}  // namespace
}  // namespace tolv::test
