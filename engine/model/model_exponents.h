// The exponents and species concentrations of the model at one point; shared
// by the evaluation at a data point and the trial evaluation of GX.
#pragma once

#include <cstdint>

#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

// Monomer exponents at or below this leave every species absent.
inline constexpr double kAbsentExponent = -88.0;
// An exponent above this overflows the model.
inline constexpr double kOverflowExponent = 88.0;

// Slot of the association constant of species I (2..5) for data set J.
inline int ln_k_slot(const Analysis& a, int i, int j) {
  return 50 * i + (a.params.same_k(i - 1) ? 1 : j);
}

// FX at position X with concentration Y for data set J (1..50): fills gamma
// and species_conc; on overflow sets err and model_error and returns D_J.
double model_sum(Analysis& a, const ParamVector& P, int32_t& err, int j, double x, double y);

}  // namespace tolv
