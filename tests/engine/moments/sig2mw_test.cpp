// The sigma-to-molecular-weight divisor: taken and logged, or refused when it
// would make the molecular weights meaningless.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/moments/analysis_builder.h"
#include "engine/support/engine_test_support.h"
#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv::test {
namespace {

TEST(Sig2mw, ANewFactorIsTakenAndLoggedWithTheStamp) {
  ScratchDir dir;
  const auto out = start_engine(dir);
  // Declared before the call because the expected stamp, 09:05:07.45 On 03/04/2001, depends on the
  // clock being fixed while the line is logged.
  FixedClock clock;
  double f = 2.5;
  set_sig2mw(&f);
  EXPECT_EQ(the_analysis().model.sig2mw, 2.5);
  const std::vector<std::string> expected = {
      "", " 09:05:07.45 On 03/04/2001   ",
      " Factor used to convert SIGMAs to MW is now:  2.500000E+00"};
  EXPECT_EQ(read_lines(out), expected);
}

TEST(Sig2mw, ZeroNegativeOrNonFiniteFactorsAreRefusedAndNamed) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double factor;
    // The number as logged, right-justified to 13 characters, so NaN carries ten leading blanks
    // and -Infinity four.
    const char* shown;
  } cases[] = {
      {0.0, " 0.000000E+00"}, {-3.0, "-3.000000E+00"}, {std::nan(""), "          NaN"},
      {inf, "     Infinity"}, {-inf, "    -Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ScratchDir dir;
    const auto out = start_engine(dir);
    // An accepted factor goes in first, so a refusal that stored its argument or reset the factor
    // would show as something other than 4.0.
    double good = 4.0;
    set_sig2mw(&good);
    // Read after the accepted factor has logged its own lines, so the size difference below counts
    // the refusal alone: one line, with no blank or stamp line before it.
    const auto before = read_lines(out);

    double f = c.factor;
    set_sig2mw(&f);
    EXPECT_EQ(the_analysis().model.sig2mw, 4.0) << "the previous factor stays";
    auto lines = read_lines(out);
    ASSERT_EQ(lines.size(), before.size() + 1);
    EXPECT_EQ(lines.back(),
              std::string(" Factor to convert SIGMAs to MW refused (must be > 0): ") + c.shown);
  }
}

}  // namespace
}  // namespace tolv::test
