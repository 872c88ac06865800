// The plot tables: the plot the window shows, as read from the last plot
// file, and the range of it in view.
//
// Allocated once for 128000 points and reused for every plot.  Entries
// 1..PlotNumPoints hold the plot; entries beyond it are left from earlier
// plots and are never read.
#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "common/bounded_table.h"

namespace tolv::front {

inline constexpr int kPlotEntries = 128000;

struct PlotTables {
  BoundedTable<float, 1, kPlotEntries> PlotX;
  BoundedTable<float, 1, kPlotEntries> PlotY;
  // The point's code as read: 1..50 a symbol of that curve, -58 a line
  // starts, -57 a line continues; any other code draws nothing.
  BoundedTable<int16_t, 1, kPlotEntries> PlotCode;
  int32_t PlotNumPoints = 0;

  QByteArray PlotHeaderLine1;  // record 1 exactly as read, in bytes (the discard test reads it)
  QString PlotTitle;
  QString PlotSubtitle;
  QString PlotXTitle;
  QString PlotYTitle;
  // -1 once a plot file with at least one point has been read; 0 after one
  // without points.  Every drawing and zoom tests it.
  int16_t PlotLoaded = 0;

  // The data range to show: the extents of every point after reading, or the
  // zoom box.
  float PlotXMin = 0;
  float PlotXMax = 0;
  float PlotYMin = 0;
  float PlotYMax = 0;
};

// The program's one set of plot tables.
PlotTables& the_plot_tables();

// Back to the program-start state (tests).
void reset_plot_tables();

// The extents of entries 1..COUNT of X and Y, whatever their codes; with a
// count of 0 the extents of entry 1 alone.
struct PlotExtents {
  float x_min = 0;
  float x_max = 0;
  float y_min = 0;
  float y_max = 0;
};
template <typename Table>
PlotExtents find_limits(const Table& x, const Table& y, int32_t count) {
  PlotExtents e{x(1), x(1), y(1), y(1)};
  for (int i = 1; i <= count; ++i) {
    if (x(i) > e.x_max) e.x_max = x(i);
    if (x(i) < e.x_min) e.x_min = x(i);
    if (y(i) > e.y_max) e.y_max = y(i);
    if (y(i) < e.y_min) e.y_min = y(i);
  }
  return e;
}

// FindPlotLimits: the view range := the extents of the whole plot.
void FindPlotLimits(PlotTables& t);

}  // namespace tolv::front
