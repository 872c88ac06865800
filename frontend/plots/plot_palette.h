// The plot palette's arithmetic: a colour value packs red + 256 green +
// 65536 blue (curve_style.h turns one into a colour); PlotColor(1..10) is built from the components PalRed, PalGreen
// and PalBlue, and PlotColor(0) copies PlotColor(10), so index 0 means C10.
#pragma once

#include <cstdint>

namespace tolv::front {

struct PlotState;

inline constexpr int32_t color_value(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

// PlotColor(1..10) from the components, PlotColor(0) := PlotColor(10).
void rebuild_palette(PlotState& ps);
// The components of the built-in palette (DefRed, DefGreen, DefBlue), then
// rebuild_palette.
void use_builtin_palette(PlotState& ps);
// Components outside 0..255 take their built-in value and colour indices
// outside 0..9 their default n mod 10, as the settings reader holds them.
void hold_palette_to_bounds(PlotState& ps);

}  // namespace tolv::front
