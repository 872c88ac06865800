// Point lines read as numbers: how many numbers a line gives decides where a
// block ends and which columns a species graph finds, so every form of number
// the engine writes must read as one, and nothing else may.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphs/number_line.h"

namespace tolv {
namespace {

TEST(NumberLine, ReadsTheNumbersTheEngineWritesAndStopsAtTheFirstOtherItem) {
  const double nan = std::nan("");
  const struct {
    const char* line;
    int most;
    std::vector<double> values;
  } cases[] = {
      {"  6.0000E+00  6.0000E-01  2.250E+00", 10, {6.0, 0.6, 2.25}},
      {"     6.00000  2.00000000E-01 1.0   1.00000E-01", 8, {6.0, 0.2, 1.0, 0.1}},
      // A three-digit exponent is written without its letter.
      {"  1.00000-150 -2.50000+120  3.0", 8, {1e-150, -2.5e120, 3.0}},
      {" +1.5\t-2", 8, {1.5, -2.0}},
      {" 1 2 3 4 5 6 7 8 9 10", 7, {1, 2, 3, 4, 5, 6, 7}},
      {" 1.0 abc 2.0", 8, {1.0}},
      {" 1.0 1.5- 2.0", 8, {1.0}},
      {" 1.0E+05-3 2.0", 8, {}},
      {" ------------------------------------------------------------------------------", 8, {}},
      {"  Data set   2  from input file: b.dat", 8, {}},
      {"", 8, {}},
      {" 1.0 NaN 2.0", 8, {1.0, nan, 2.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    double v[10] = {};
    const int n = read_numbers(c.line, c.most, v);
    ASSERT_EQ(n, static_cast<int>(c.values.size()));
    for (int k = 0; k < n; ++k) {
      const double want = c.values[static_cast<std::size_t>(k)];
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(v[k])) << k;
      else
        EXPECT_DOUBLE_EQ(v[k], want) << k;
    }
  }
}

}  // namespace
}  // namespace tolv
