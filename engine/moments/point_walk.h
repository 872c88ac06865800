// The walk over the point table that both result files make: the model's
// total concentration is solved at every point's position, in table order.
#pragma once

#include <algorithm>
#include <cstdint>

#include "model/model.h"
#include "state/analysis.h"

namespace tolv {

// OPEN_BLOCK(j) runs whenever the table passes to a new working data set j,
// before any of its points is solved, so a set whose points all fail still
// has its block.  TAKE_POINT(xi) runs for every point whose total
// concentration GX could solve; the species concentrations of that solution
// are then in a.model.species_conc.  Points GX cannot solve are left out.
template <typename OpenBlock, typename TakePoint>
void walk_solved_points(Analysis& a, OpenBlock&& open_block, TakePoint&& take_point) {
  // The last record is GX's scratch point, never a point of the table.
  const int n = std::clamp(a.points.npts, 0, kPointLimit);
  int current = 0;
  for (int ip = 1; ip <= n; ++ip) {
    const int j = a.points.point_set(ip);
    if (j != current) {
      current = j;
      open_block(j);
    }
    const DataPoint pt = a.points.point_data(ip);
    int32_t err = 0;
    GX(a, a.params.param_values, pt.Xi, pt.Conc, err, j);
    if (err != 0) continue;
    take_point(pt.Xi);
  }
}

}  // namespace tolv
