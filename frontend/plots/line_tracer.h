// The lines of a plot: a point coded -58 starts a line, -57 continues it.
// Lines are drawn in plot units with Y held to the frame (0..100); a point
// beyond the right end of the X axis ends what is drawn of the line (the
// position stays at the last point drawn), and a line that starts left of
// the axis starts at its first point inside the axis range.  Every other
// code (symbols, the gap -56) leaves the line as it is.
#pragma once

#include <optional>

#include <QLineF>
#include <QPointF>

#include "picture/plot_axes.h"

namespace tolv::front {

class LineTracer {
 public:
  explicit LineTracer(const PlotAxes& axes) : axes_(axes) {}

  // Takes the next point of the plot; the segment to draw, if the point
  // draws one (plot units).
  std::optional<QLineF> feed(float x, float y, int code);

 private:
  QPointF position(float x, float y) const;
  void move_to(float x, float y);

  const PlotAxes& axes_;
  QPointF pos_{0, 0};
  bool move_pending_ = false;
};

}  // namespace tolv::front
