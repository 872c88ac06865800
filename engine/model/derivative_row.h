// The derivative row of one point in compact form.  dFX/dP is zero for every
// slot except the point's own DeltaY, Ln A, the four Ln K slots it uses and
// the six general parameters, so a row carries at most twelve entries; the
// fit builds its information matrix from these instead of 400-slot rows.
#pragma once

#include <array>

namespace tolv {

struct DerivativeRow {
  static constexpr int kMaxEntries = 12;
  int count = 0;
  std::array<int, kMaxEntries> slot{};
  std::array<double, kMaxEntries> value{};
};

}  // namespace tolv
