// Narrowing of plot coordinates to the 32-bit values the plot buffers hold.
#pragma once

#include <cmath>
#include <limits>

namespace tolv {

inline constexpr double kLargestPlotValue = std::numeric_limits<float>::max();

// A finite value that fits a 32-bit plot coordinate.
inline bool fits_plot_float(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestPlotValue; }

// A legal input can hold numbers beyond the 32-bit range (a data file may
// well give 1E300); converting those is undefined and would otherwise show
// as "Infinity" in the plot file, which no reader takes as a number.  They
// are held at the largest 32-bit value of their sign instead; a value that
// is not a number stays one.
inline float to_plot_float(double v) {
  if (std::isnan(v)) return static_cast<float>(v);
  if (v > kLargestPlotValue) return std::numeric_limits<float>::max();
  if (v < -kLargestPlotValue) return -std::numeric_limits<float>::max();
  return static_cast<float>(v);
}

}  // namespace tolv
