/*
 * Keeps the one set of plot tables on the heap; a reset puts a new set in its place, so references
 * fetched earlier must be fetched again.
 */
#include "plots/plot_tables.h"

#include <memory>

namespace tolv::front {

namespace {

std::unique_ptr<PlotTables>& tables() {
  static auto t = std::make_unique<PlotTables>();
  return t;
}

}  // namespace

PlotTables& the_plot_tables() { return *tables(); }

void reset_plot_tables() { tables() = std::make_unique<PlotTables>(); }

void FindPlotLimits(PlotTables& t) {
  const PlotExtents e = find_limits(t.PlotX, t.PlotY, t.PlotNumPoints);
  t.PlotXMin = e.x_min;
  t.PlotXMax = e.x_max;
  t.PlotYMin = e.y_min;
  t.PlotYMax = e.y_max;
}

}  // namespace tolv::front
