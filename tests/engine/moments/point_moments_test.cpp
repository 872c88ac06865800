// The non-ideality term of the point moments, worked by hand for a
// monomer-dimer mixture: c1 = 0.2, c2 = 0.4, so S0 = 0.4, C = 0.6, S2 = 1.0
// and S3 = 1.8.
#include <gtest/gtest.h>

#include "moments/moment_values.h"

namespace tolv {
namespace {

TEST(PointMoments, NonIdealityEntersEachAverageAsWritten) {
  OneBased<double, kSpecies> c;
  c.fill(0.0);
  c(1) = 0.2;
  c(2) = 0.4;
  ParamVector p;
  p.fill(0.0);
  for (int i = 2; i <= kSpecies; ++i) p(kGeneralBase + i) = i;
  const SpeciesSums s = species_sums(c, stoichiometries(p));
  EXPECT_DOUBLE_EQ(s.S0, 0.4);
  EXPECT_DOUBLE_EQ(s.C, 0.6);
  EXPECT_DOUBLE_EQ(s.S2, 1.0);
  EXPECT_DOUBLE_EQ(s.S3, 1.8);

  const struct {
    double B;
    double sN, sW, sZ;
  } cases[] = {
      {0.0, 1.5 * 0.6 / 0.4, 1.5 / 0.6, 1.5 * 1.8},
      {0.1, 1.5 * 0.6 / (0.4 + 0.1 * 0.36), 1.5 / 0.6 / 1.2, 1.5 * 1.8 / (1.2 * 1.2)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.B);
    const PointMoments m = point_moments(s, 1.5, k.B, 0.25);
    EXPECT_DOUBLE_EQ(m.sigma_N, k.sN);
    EXPECT_DOUBLE_EQ(m.sigma_W, k.sW);
    EXPECT_DOUBLE_EQ(m.sigma_Z, k.sZ);
    EXPECT_DOUBLE_EQ(m.gradient, k.sW * 0.6);
    EXPECT_DOUBLE_EQ(m.M_N, k.sN * 0.25);
    EXPECT_DOUBLE_EQ(m.M_W, k.sW * 0.25);
    EXPECT_DOUBLE_EQ(m.M_Z, k.sZ * 0.25);
  }
}

}  // namespace
}  // namespace tolv
