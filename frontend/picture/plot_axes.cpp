/*
 * Turns a view range into round axis ends, tick counts, scale factors and label exponents. Each
 * axis is first given distinct ends where needed, then rounded by the engine; the factors and
 * exponents are computed from the rounded ends, not from the view.
 */
#include "picture/plot_axes.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "common/engine_library.h"

namespace tolv::front {

namespace {

struct AxisEnds {
  float lo = 0;
  float hi = 0;
  int ticks = 0;
};

float finite_single(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::fmax(-kMax, std::fmin(kMax, v)));
}

// Equal ends of 3 become 1.5 and 6, and ends of -3 become -6 and -1.5, so min stays below max.
// Doubling is done in double and limited to the float range, so a huge value does not turn into
// infinity.
AxisEnds round_axis(float& min, float& max, bool& identical) {
  AxisEnds e;
  if (min == max) {
    identical = true;
    const float v = min;
    if (v == 0.0f) return AxisEnds{-2.0f, 2.0f, 5};
    if (v > 0) {
      min = v / 2;
      max = finite_single(2.0 * v);
    } else {
      min = finite_single(2.0 * v);
      max = v / 2;
    }
  }
  float lo = 0, hi = 0;
  int32_t n = 0;
  engine::tkrnd2(&min, &max, &lo, &hi, &n);
  return AxisEnds{lo, hi, n + 1};
}

}  // namespace

PlotAxes round_axes(ViewRange& view, AxisWarnings& warnings) {
  PlotAxes a;
  const AxisEnds x = round_axis(view.x_min, view.x_max, warnings.x_identical);
  const AxisEnds y = round_axis(view.y_min, view.y_max, warnings.y_identical);
  a.AxisXMin = x.lo;
  a.AxisXMax = x.hi;
  a.XTickCount = x.ticks;
  a.AxisYMin = y.lo;
  a.AxisYMax = y.hi;
  a.YTickCount = y.ticks;
  a.XFactor = 100.0f / (a.AxisXMax - a.AxisXMin);
  a.YFactor = 100.0f / (a.AxisYMax - a.AxisYMin);
  a.XExponent = AxisExponent(a.AxisXMin, a.AxisXMax);
  a.YExponent = AxisExponent(a.AxisYMin, a.AxisYMax);
  return a;
}

// For ends 0.002 and 500 the smaller magnitude gives "+2.00E-03", and the text from index 6 is
// "-03". The forced plus sign keeps that index right for both signs.
QString AxisExponent(float a, float b) {
  float v = std::fabs(b) >= std::fabs(a) ? a : b;
  if (a == 0.0f) v = b;
  if (b == 0.0f) v = a;
  if (v == 0.0f) return QStringLiteral("+00");
  // "+0.00E+00;-0.00E+00" from its 7th character: the exponent's sign and
  // digits.
  char text[32];
  std::snprintf(text, sizeof text, "%+.2E", static_cast<double>(v));
  QString exponent = QString::fromLatin1(text).mid(6);
  if (exponent == QStringLiteral("+01") || exponent == QStringLiteral("-01")) exponent = QStringLiteral("+00");
  return exponent;
}

float exponent_divisor(const QString& exponent) {
  return static_cast<float>(std::pow(10.0, exponent.toInt()));
}

}  // namespace tolv::front
