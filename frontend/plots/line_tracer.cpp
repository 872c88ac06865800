#include "plots/line_tracer.h"

#include "plot_file_layout.h"

namespace tolv::front {

QPointF LineTracer::position(float x, float y) const {
  double py = axes_.plot_y(y);
  if (y < axes_.AxisYMin) py = 0;
  if (y > axes_.AxisYMax) py = 100;
  return {axes_.plot_x(x), py};
}

void LineTracer::move_to(float x, float y) {
  if (axes_.AxisXMin <= x && x <= axes_.AxisXMax) {
    pos_ = position(x, y);
    move_pending_ = false;
  }
}

std::optional<QLineF> LineTracer::feed(float x, float y, int code) {
  if (code == plot_file::kCodeMove) {
    move_pending_ = true;
    move_to(x, y);
    return std::nullopt;
  }
  if (code != plot_file::kCodeDraw) return std::nullopt;
  if (move_pending_) {
    move_to(x, y);
    return std::nullopt;
  }
  // Only the right end is tested: a point left of the axis is drawn to its
  // place outside the frame.
  if (x > axes_.AxisXMax) return std::nullopt;
  const QPointF to = position(x, y);
  const QLineF segment(pos_, to);
  pos_ = to;
  return segment;
}

}  // namespace tolv::front
