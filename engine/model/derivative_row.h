// The derivative row of one point in compact form.  dFX/dP is zero for every
// slot except the point's own DeltaY, Ln A, the four Ln K slots it uses and
// the six general parameters, so a row carries at most twelve entries; the
// fit builds its information matrix from these instead of 400-slot rows.
#pragma once

#include <array>
#include <cstdint>

#include "state/analysis.h"
#include "state/slot_matrix.h"

namespace tolv {

struct DerivativeRow {
  static constexpr int kMaxEntries = 12;
  int count = 0;
  std::array<int, kMaxEntries> slot{};
  std::array<double, kMaxEntries> value{};
};

// The entries of dFX/dP for point IP, from the evaluation just made by
// eval_model at the same P.  Returns 1 when ROW was filled; 0 on failure
// (err := 1, ROW untouched); -1 without analytic derivatives.
int eval_model_derivs_row(Analysis& a, const ParamVector& P, int32_t& err, int ip,
                          DerivativeRow& row);

// FX at point IP for param_values, R := (Y - FX) / weight and the point's
// derivative row.  A failed evaluation shows only in model_error; ROW then
// keeps what it held.
void point_residual_row(Analysis& a, int ip, double& r, DerivativeRow& row);

}  // namespace tolv
