// Point moments of the self-associating distribution at one position, from
// the five species concentrations that the model leaves behind after GX.
#pragma once

#include "state/analysis.h"

namespace tolv {

inline constexpr int kSpecies = 5;

// Stoichiometry of species i: 1 for the monomer, N2..N5 from slots 302..305.
using Stoichiometries = OneBased<double, kSpecies>;
Stoichiometries stoichiometries(const ParamVector& p);

// S0 = sum c/n, C = sum c, S2 = sum n c, S3 = sum n^2 c over the species.
struct SpeciesSums {
  double S0 = 0.0;
  double C = 0.0;
  double S2 = 0.0;
  double S3 = 0.0;
};
SpeciesSums species_sums(const OneBased<double, kSpecies>& c, const Stoichiometries& n);

struct PointMoments {
  double sigma_N = 0.0;
  double sigma_W = 0.0;
  double sigma_Z = 0.0;
  double gradient = 0.0;  // dC/dXI = sigma_W * C
  double M_N = 0.0;
  double M_W = 0.0;
  double M_Z = 0.0;
};

// SIGMA_J is the monomer's sigma scaled by the data set's speed factor; the
// molecular weights are the sigmas times MW_SCALE.
PointMoments point_moments(const SpeciesSums& s, double sigma_j, double B, double mw_scale);

// Converts a sigma of working data set J to a molecular weight: dividing by
// the set's own speed factor and multiplying by that of set 1 puts every set
// on set 1's footing, so their weights can be compared.
double mw_scale(const Analysis& a, int j);

}  // namespace tolv
