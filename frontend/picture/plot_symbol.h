// The five symbols that mark a point in a plot: drawn in plot units with the
// proportions of the plot window's scale.  The plot window, its legend and
// the point editor draw their points here.
#pragma once

#include <QColor>
#include <QPointF>

#include "picture/plot_scale.h"

class QPainter;

namespace tolv::front {

enum class SymbolKind { Circle = 0, Box = 1, TriangleUp = 2, Diamond = 3, TriangleDown = 4 };

// Paints one symbol of KIND centred on plot position AT with radius R (plot
// units, horizontal), outlined in COLOR and filled with it when FILLED.
// The painter's pen and brush are left as they were.
void paint_symbol(QPainter& p, const PlotScale& scale, QPointF at, double r, SymbolKind kind,
                  const QColor& color, bool filled);

}  // namespace tolv::front
