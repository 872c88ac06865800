/*
 * Maps a curve number to symbol kind and colour, combining the shared palette with the caller's
 * style.
 */
#include "plots/curve_style.h"

#include "plots/plot_state.h"

namespace tolv::front {

namespace {

constexpr int kKinds = 5;

}  // namespace

CurveStyle& the_curve_style() {
  static CurveStyle style;
  return style;
}

SymbolKind symbol_kind(int n, int16_t colors_first) {
  const int k = colors_first == -1 ? (n - 1) / 10 : (n - 1) % kKinds;
  // Curve 14 is a Box with colours first (13 / 10 = 1), else a Diamond (13 % 5 = 3). The second
  // modulo keeps numbers below 1 within 0..4.
  return static_cast<SymbolKind>(((k % kKinds) + kKinds) % kKinds);
}

QColor rgb_color(int32_t value) {
  const int red = value % 256;
  // 33023 splits into red 255, green 128 and blue 0.
  const int green = ((value - red) / 256) % 256;
  const int blue = (((value - red) / 256 - green) / 256) % 256;
  return QColor(red, green, blue);
}

QColor curve_color(int n) {
  const PlotState& plot = the_plot_state();
  const int index = plot.SetColorIndex.contains(n) ? plot.SetColorIndex(n) : ((n % 10) + 10) % 10;
  return rgb_color(plot.PlotColor(index));
}

void paint_curve_symbol(QPainter& p, const PlotScale& scale, QPointF at, int n, const CurveStyle& style) {
  paint_symbol(p, scale, at, symbol_radius(style.SymbolScale), symbol_kind(n, style.ColorsFirst),
               curve_color(n), style.FilledSymbols == -1);
}

}  // namespace tolv::front
