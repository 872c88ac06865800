// Zooming into a rubber-band box: the box, drawn in plot units over the
// last drawing's axes, becomes the new view range when it holds two points
// or more.  The plot window and the point editor zoom alike.
#pragma once

#include <algorithm>

#include <QPointF>
#include <QString>

#include "picture/plot_axes.h"

class QAction;
class QWidget;

namespace tolv::front {

struct ZoomResult {
  enum Outcome {
    NoSize,       // no width or height in data units: nothing happens, silently
    Zoomed,       // VIEW is the new view range
    SinglePoint,  // refused: one point in the box
    NoPoints,     // refused: none
  };
  Outcome outcome = NoSize;
  ViewRange view;
};

// ZoomToBox on the points 1..COUNT of X and Y (every point counts, whatever
// its code).  Box ends beyond the drawn axes are pulled 1 % of the axis
// range inside them.
template <typename Table>
ZoomResult zoom_to_box(QPointF box0, QPointF box1, const PlotAxes& a, const Table& x, const Table& y,
                       int count) {
  ZoomResult r;
  float x0 = static_cast<float>(a.data_x(box0.x()));
  float x1 = static_cast<float>(a.data_x(box1.x()));
  if (x0 == x1) return r;
  float y0 = static_cast<float>(a.data_y(box0.y()));
  float y1 = static_cast<float>(a.data_y(box1.y()));
  if (y0 == y1) return r;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const float x_span = a.AxisXMax - a.AxisXMin;
  const float y_span = a.AxisYMax - a.AxisYMin;
  if (x0 < a.AxisXMin) x0 = a.AxisXMin + 0.01f * x_span;
  if (x1 > a.AxisXMax) x1 = a.AxisXMax - 0.01f * x_span;
  if (y0 < a.AxisYMin) y0 = a.AxisYMin + 0.01f * y_span;
  if (y1 > a.AxisYMax) y1 = a.AxisYMax - 0.01f * y_span;

  int found = 0;
  for (int i = 1; i <= count && found < 2; ++i)
    if (x0 <= x(i) && x(i) <= x1 && y0 <= y(i) && y(i) <= y1) ++found;
  r.outcome = found >= 2 ? ZoomResult::Zoomed : found == 1 ? ZoomResult::SinglePoint : ZoomResult::NoPoints;
  r.view = ViewRange{x0, x1, y0, y1};
  return r;
}

// The message of a refused zoom (title "Error in Zooming"); empty otherwise.
QString zoom_refusal(ZoomResult::Outcome outcome);
inline const QString kZoomErrorTitle = QStringLiteral("Error in Zooming");

// What a window makes of ZOOM: a zoom into the box becomes VIEW and makes
// ZOOM_OUT available, a refusal is shown.  Returns whether the window draws
// again: not for a box without size.
bool take_zoom(const ZoomResult& zoom, ViewRange& view, QAction* zoom_out, QWidget* parent);

}  // namespace tolv::front
