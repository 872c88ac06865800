#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fit/line_search.h"

namespace tolv::test {
namespace {

LineSearchTable table_of(std::vector<std::pair<double, double>> pairs) {
  LineSearchTable t;
  bool reset = true;
  for (auto [s, v] : pairs) {
    record_step(t, s, v, reset);
    reset = false;
  }
  return t;
}

TEST(RecordStep, FullTableGivesUpItsLargestVariance) {
  LineSearchTable t = table_of({{0, 5}, {1, 9}, {0.5, 9}, {0.25, -1}});
  ASSERT_EQ(t.count, 4);
  record_step(t, 2, 7, false);  // replaces the earlier of the two 9s
  EXPECT_EQ(t.count, 4);
  EXPECT_EQ(t.step(2), 2.0);
  EXPECT_EQ(t.variance(2), 7.0);
  EXPECT_EQ(t.variance(3), 9.0);
  record_step(t, 3, 20, false);  // even a worse pair takes the largest place
  EXPECT_EQ(t.step(3), 3.0);
  EXPECT_EQ(t.variance(4), -1.0);  // a failed trial stays as the smallest
  record_step(t, 0, 1, true);
  EXPECT_EQ(t.count, 1);
}

TEST(ParabolaMin, VertexOfTheFittedParabola) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> pairs;
    double expected;
  };
  auto v = [](double s) { return 2.0 * (s - 0.3) * (s - 0.3) + 1.0; };
  auto down = [](double s) { return -(s - 1.25) * (s - 1.25) + 4.0; };
  const Case cases[] = {
      {"three points", {{0, v(0)}, {1, v(1)}, {0.5, v(0.5)}}, 0.3},
      {"four points", {{0, v(0)}, {1, v(1)}, {2, v(2)}, {0.25, v(0.25)}}, 0.3},
      {"opens downwards", {{0, down(0)}, {1, down(1)}, {2, down(2)}}, 1.25},
      {"one entry", {{0, 3}}, 0.0},
      {"second better", {{0, 3}, {1, 2}}, 1.0},
      {"second not better", {{0, 3}, {1, 3}}, 0.0},
      {"straight line", {{0, 1}, {1, 2}, {2, 3}}, 0.0},
      {"one step only", {{1, 4}, {1, 2}, {1, 2}}, 1.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(parabola_min(table_of(c.pairs)), c.expected, 1e-12) << c.what;
}

TEST(ParabolaMin, DegenerateTableTakesTheEarliestSmallestVariance) {
  // Two distinct steps among three entries: no parabola (determinant 0);
  // of the equal smallest variances the earlier entry wins.
  EXPECT_EQ(parabola_min(table_of({{1, 2}, {0, 2}, {0, 7}})), 1.0);
  EXPECT_EQ(parabola_min(table_of({{0, 7}, {0, 2}, {1, 2}})), 0.0);
  // A flat table: c1 = c2 = 0.
  EXPECT_EQ(parabola_min(table_of({{2, 3}, {1, 3}, {3, 3}})), 2.0);
}

}  // namespace
}  // namespace tolv::test
