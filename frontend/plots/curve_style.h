// How curve n of a plot (1..50: the data set or species a point belongs to)
// is drawn: one of five symbol kinds and one of the ten palette colours.
// The plot window, its legend and the point editor all draw symbols here.
//
// Kind: (n - 1) \ 10 while ColorsFirst is -1 (colours cycle first: curves
// 1..10 share the circle and differ in colour), else (n - 1) mod 5.  Colour:
// PlotColor(SetColorIndex(n)).  Filled with that colour while FilledSymbols
// is -1, else only the outline.
#pragma once

#include <cstdint>

#include <QColor>
#include <QPointF>

#include "picture/plot_scale.h"
#include "picture/plot_symbol.h"

class QPainter;

namespace tolv::front {

// The symbol styles of the plot window, which its legend follows.  They
// start as below each time the plot window loads.
struct CurveStyle {
  int16_t ColorsFirst = -1;   // -1 colours cycle first, 0 symbols cycle first
  int16_t FilledSymbols = 0;  // -1 filled symbols
  float SymbolScale = 1.0f;   // 1.0 large symbols, 0.5 small ones
};
CurveStyle& the_curve_style();

SymbolKind symbol_kind(int n, int16_t colors_first);

// A packed RGB value (red + 256 green + 65536 blue) as a colour.
QColor rgb_color(int32_t value);

// PlotColor(SetColorIndex(n)) of the store's palette.  Curve numbers beyond
// 1..50 (the engine writes none) take the default index n mod 10.
QColor curve_color(int n);

// The radius of a plot symbol in plot units: 0.65 x SymbolScale.
inline double symbol_radius(float symbol_scale) { return 0.65 * symbol_scale; }

// Paints the symbol of curve N as the plot window draws it, in STYLE.
void paint_curve_symbol(QPainter& p, const PlotScale& scale, QPointF at, int n, const CurveStyle& style);

}  // namespace tolv::front
