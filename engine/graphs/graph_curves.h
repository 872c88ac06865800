// Filling the curves of plot_block.
#pragma once

#include <cmath>

#include "plots/plot_buffers.h"
#include "plots/plot_float.h"

namespace tolv {

// Empties every curve of the block.
inline void clear_graph_curves(PlotBlock& pb) {
  for (int i = 1; i <= kGraphCurves; ++i) pb.curve_points(i) = 0;
}

// Appends (X, Y) to curve I.  A point without a finite value (the logarithm
// of a concentration of zero, a sigma divided by zero) has no place in a
// plot file and is left out, as is one beyond the 32-bit range of the curve
// tables and anything past the curve's capacity.
inline void append_graph_point(PlotBlock& pb, int i, double x, double y) {
  if (i < 1 || i > kGraphCurves) return;
  if (!fits_plot_float(x) || !fits_plot_float(y)) return;
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  int32_t& n = pb.curve_points(i);
  if (n >= kCurvePoints) return;
  ++n;
  pb.curve_x(i, n) = fx;
  pb.curve_y(i, n) = fy;
}

// The points of all curves together.
inline int graph_points_total(const PlotBlock& pb) {
  int total = 0;
  for (int i = 1; i <= kGraphCurves; ++i) total += pb.curve_points(i);
  return total;
}

}  // namespace tolv
