/*
 * Walks the plot table once, in order, drawing symbols and line segments as their codes call for.
 * Symbol points bypass the line tracer, so a symbol between two line points does not enter the
 * line.
 */
#include "plots/plot_points.h"

#include <cmath>

#include "plot_file_layout.h"
#include "plots/line_tracer.h"

namespace tolv::front {

namespace {

bool strictly_inside(const PlotAxes& a, float x, float y) {
  // A point exactly on an axis limit gets no symbol.
  return a.AxisXMin < x && x < a.AxisXMax && a.AxisYMin < y && y < a.AxisYMax;
}

}  // namespace

void draw_plot_points(PlotPicture& picture, const PlotTables& t, const PlotAxes& axes,
                      const CurveStyle& style, bool omit_lines,
                      const std::function<void(int percent)>& progress) {
  QPainter& p = picture.painter();
  p.save();
  const QPen line_pen(Qt::black, 1);
  LineTracer lines(axes);
  // For 1000 points the step is 101: progress gets 10 at point 101 and 90 at point 909, and the
  // loop ends without reporting 100.
  const int32_t step = static_cast<int32_t>(std::lround(t.PlotNumPoints / 10.0 + 1));
  int shown = 0;
  for (int i = 1; i <= t.PlotNumPoints; ++i) {
    if (progress && step > 0 && (i / step) * 10 > shown) {
      shown = static_cast<int>(std::lround(static_cast<double>(i) / step * 10.0));
      progress(shown);
    }
    const float x = t.PlotX(i);
    const float y = t.PlotY(i);
    const int code = t.PlotCode(i);
    if (code >= plot_file::kFirstCurveCode) {
      if (strictly_inside(axes, x, y))
        paint_curve_symbol(p, picture.scale(), QPointF(axes.plot_x(x), axes.plot_y(y)), code, style);
      continue;
    }
    if (omit_lines) continue;
    if (const std::optional<QLineF> segment = lines.feed(x, y, code)) {
      p.setPen(line_pen);
      p.drawLine(picture.at(segment->x1(), segment->y1()), picture.at(segment->x2(), segment->y2()));
    }
  }
  p.restore();
}

}  // namespace tolv::front
