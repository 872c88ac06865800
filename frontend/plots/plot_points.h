// The points of the plot window's picture: black lines by the line codes
// (unless lines are omitted) and, for codes 1..50, the curve's symbol where
// the point lies strictly inside the axes.
#pragma once

#include <functional>

#include "plots/curve_style.h"
#include "picture/plot_axes.h"
#include "picture/plot_picture.h"
#include "plots/plot_tables.h"

namespace tolv::front {

// PROGRESS sees the gauge move about ten times (10, 20, ...).
void draw_plot_points(PlotPicture& picture, const PlotTables& t, const PlotAxes& axes,
                      const CurveStyle& style, bool omit_lines,
                      const std::function<void(int percent)>& progress = {});

}  // namespace tolv::front
