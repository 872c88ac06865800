// The user scale of a plot picture: plot units with y growing upwards, laid
// over a drawing area of PixelWidth x PixelHeight pixels.  The plot window's
// scale runs from x = -25 at the left edge to 110 at the right and from
// y = 120 at the top to -25 at the bottom, so the frame is the square
// 0..100 x 0..100 and the margins hold the labels and titles.
#pragma once

#include <QPointF>

namespace tolv::front {

struct PlotScale {
  double left = -25;
  double top = 120;
  double right = 110;
  double bottom = -25;
  double pixel_width = 1;   // PixelWidth
  double pixel_height = 1;  // PixelHeight

  double pixels_per_unit_x() const { return pixel_width / (right - left); }
  double pixels_per_unit_y() const { return pixel_height / (top - bottom); }
  // Pixel position (growing downwards) of plot position (X, Y).
  QPointF to_pixels(double x, double y) const {
    return {(x - left) * pixels_per_unit_x(), (top - y) * pixels_per_unit_y()};
  }
  // Plot position of a pixel position.
  QPointF to_plot(QPointF pixel) const {
    return {left + pixel.x() / pixels_per_unit_x(), top - pixel.y() / pixels_per_unit_y()};
  }
};

// The plot window's scale for a drawing area of W x H pixels.
inline PlotScale plot_window_scale(double w, double h) { return PlotScale{-25, 120, 110, -25, w, h}; }

}  // namespace tolv::front
