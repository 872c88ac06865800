/*
 * Draws a point's marker by converting its plot position to pixels and handing the shape to the
 * painter. Circles and boxes are drawn directly; the other kinds get their corners from
 * polygon_symbol.
 */
#include "picture/plot_symbol.h"

#include <cmath>

#include <QPainter>
#include <QPolygonF>

namespace tolv::front {

namespace {

// The polygon symbols keep the proportions of the plot window's scale
// (135 x 145 units): their half width is r x W / 155 and their height is
// measured in units of H / 145 (the diamond's in H / 100).
QPolygonF polygon_symbol(const PlotScale& s, QPointF at, double r, SymbolKind kind) {
  const QPointF c = s.to_pixels(at.x(), at.y());
  // Corners are offset from a whole-pixel centre, so a symbol's shape does not vary with the
  // fraction of its position.
  const double px = std::round(c.x());
  const double py = std::round(c.y());
  const double unit_x = s.pixels_per_unit_x() * 135.0;  // W
  const double unit_y = s.pixels_per_unit_y();          // H / 145
  // For a picture 1350 pixels wide and r = 0.65, this is 0.65 x 1350 / 155, about 5.7 pixels.
  const double hw = r * unit_x / 155.0;
  auto pt = [](double x, double y) { return QPointF(std::round(x), std::round(y)); };
  switch (kind) {
    case SymbolKind::TriangleUp:
      // Pixel y grows downwards, so subtracting raises the apex. It lies twice as far from the
      // centre as the base, which puts the centroid on the point.
      return QPolygonF({pt(px + hw, py + 0.65 * r * unit_y), pt(px, py - 1.3 * r * unit_y),
                        pt(px - hw, py + 0.65 * r * unit_y)});
    case SymbolKind::Diamond: {
      const double v = r * unit_y * 145.0 / 100.0;
      return QPolygonF({pt(px - hw, py), pt(px, py - v), pt(px + hw, py), pt(px, py + v)});
    }
    case SymbolKind::TriangleDown:
    default:
      return QPolygonF({pt(px + hw, py - 0.65 * r * unit_y), pt(px, py + 1.3 * r * unit_y),
                        pt(px - hw, py - 0.65 * r * unit_y)});
  }
}

}  // namespace

void paint_symbol(QPainter& p, const PlotScale& s, QPointF at, double r, SymbolKind kind,
                  const QColor& color, bool filled) {
  p.save();
  p.setPen(QPen(color, 1));
  p.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
  switch (kind) {
    case SymbolKind::Circle: {
      // The x scale serves both directions, so the circle stays round when the two scales differ.
      const double radius = r * s.pixels_per_unit_x();
      p.drawEllipse(s.to_pixels(at.x(), at.y()), radius, radius);
      break;
    }
    case SymbolKind::Box: {
      // The box is 4/3 as tall as wide in plot units, hence square on screen when an x unit has
      // 4/3 the pixels of a y unit.
      const QPointF top_left = s.to_pixels(at.x() - r, at.y() + 4.0 / 3.0 * r);
      const QPointF bottom_right = s.to_pixels(at.x() + r, at.y() - 4.0 / 3.0 * r);
      p.drawRect(QRectF(top_left, bottom_right));
      break;
    }
    default:
      p.drawPolygon(polygon_symbol(s, at, r, kind));
      break;
  }
  p.restore();
}

}  // namespace tolv::front
