/*
 * Reduces five species concentrations at one point to four sums, then takes ratios of those sums
 * as averaged sigmas and scales them to molecular weights.
 */
#include "moments/moment_values.h"

namespace tolv {

Stoichiometries stoichiometries(const ParamVector& p) {
  Stoichiometries n;
  n(1) = 1.0;
  for (int i = 2; i <= kSpecies; ++i) n(i) = p(kGeneralBase + i);
  return n;
}

SpeciesSums species_sums(const OneBased<double, kSpecies>& c, const Stoichiometries& n) {
  SpeciesSums s;
  for (int i = 1; i <= kSpecies; ++i) {
    s.S0 += c(i) / n(i);
    s.C += c(i);
    s.S2 += n(i) * c(i);
    s.S3 += n(i) * n(i) * c(i);
  }
  return s;
}

PointMoments point_moments(const SpeciesSums& s, double sigma_j, double B, double mw_scale) {
  PointMoments m;
  const double nonideal = 1.0 + 2.0 * B * s.S2;
  // C and S2 must be nonzero. With B = 0, c(1) = c(2) = 1, n(2) = 2 and the rest 0, the sums are
  // 1.5, 2, 3 and 5, giving 1.33, 1.5 and 1.67 times sigma_j.
  m.sigma_N = sigma_j * s.C / (s.S0 + B * s.C * s.C);
  m.sigma_W = sigma_j * (s.S2 / s.C) / nonideal;
  m.sigma_Z = sigma_j * (s.S3 / s.S2) / (nonideal * nonideal);
  m.gradient = m.sigma_W * s.C;
  m.M_N = m.sigma_N * mw_scale;
  m.M_W = m.sigma_W * mw_scale;
  m.M_Z = m.sigma_Z * mw_scale;
  return m;
}

double mw_scale(const Analysis& a, int j) {
  // The set's own factor cancels the one already multiplied into sigma_j.
  return a.sets.speed_factors(1) / (a.model.sig2mw * a.sets.speed_factors(j));
}

}  // namespace tolv
