// The axes of a plot picture: the view range widened to round ends by the
// engine's tkrnd2, the tick counts, the plot units per data unit and the
// common power of ten of each axis's labels.
#pragma once

#include <QString>

namespace tolv::front {

struct PlotAxes {
  float AxisXMin = 0;
  float AxisXMax = 0;
  float AxisYMin = 0;
  float AxisYMax = 0;
  int XTickCount = 0;  // tick positions: intervals + 1
  int YTickCount = 0;
  float XFactor = 0;  // plot units per data unit: 100 / (AxisXMax - AxisXMin)
  float YFactor = 0;
  QString XExponent;  // AxisExponent of each axis ("+03", "-04", "+00")
  QString YExponent;

  // Plot position of data value X (or Y); data value of plot position.
  double plot_x(double x) const { return (x - AxisXMin) * XFactor; }
  double plot_y(double y) const { return (y - AxisYMin) * YFactor; }
  double data_x(double px) const { return px / XFactor + AxisXMin; }
  double data_y(double py) const { return py / YFactor + AxisYMin; }
};

// The view range of a picture; equal ends are widened in place (see
// round_axes).
struct ViewRange {
  float x_min = 0;
  float x_max = 0;
  float y_min = 0;
  float y_max = 0;
};

// Which axes had equal ends, for the warnings the drawing command shows.
struct AxisWarnings {
  bool x_identical = false;
  bool y_identical = false;
};

// Rounds both axes of VIEW.  Equal ends v != 0 become (v/2, 2v) (or (2v,
// v/2) for v < 0) in VIEW itself, so the next drawing of the same view does
// not warn again; equal ends at 0 give the axis -2..2 with 5 ticks and warn
// at every drawing.
PlotAxes round_axes(ViewRange& view, AxisWarnings& warnings);

// The exponent text of the labels of an axis from A to B, taken from the end
// of smaller magnitude (the other end when one is 0): "+03", "-04"; "+01"
// and "-01" count as "+00".
QString AxisExponent(float a, float b);

// 10 to the power of an exponent text, in single precision.
float exponent_divisor(const QString& exponent);

// The warnings of an equal axis, as the drawing command shows them.
inline const QString kAllXIdentical = QStringLiteral("WARNING:  All X values are identical.");
inline const QString kAllYIdentical = QStringLiteral("WARNING:  All Y values are identical.");

}  // namespace tolv::front
