/*
 * Fills the palette components and packs them into PlotColor. PlotColor is derived, so both
 * loaders end with rebuild_palette; a component changed alone leaves it stale.
 */
#include "plots/plot_palette.h"

#include "plots/plot_state.h"

namespace tolv::front {

namespace {

bool is_component(int v) { return v >= 0 && v <= 255; }

}  // namespace

void rebuild_palette(PlotState& ps) {
  for (int k = 1; k <= kPaletteSize; ++k)
    ps.PlotColor(k) = color_value(ps.PalRed(k), ps.PalGreen(k), ps.PalBlue(k));
  // Has to follow the loop, which produces colour 10.
  ps.PlotColor(0) = ps.PlotColor(kPaletteSize);
}

void use_builtin_palette(PlotState& ps) {
  for (int k = 1; k <= kPaletteSize; ++k) {
    ps.PalRed(k) = ps.DefRed(k);
    ps.PalGreen(k) = ps.DefGreen(k);
    ps.PalBlue(k) = ps.DefBlue(k);
  }
  rebuild_palette(ps);
}

void hold_palette_to_bounds(PlotState& ps) {
  for (int k = 1; k <= kPaletteSize; ++k) {
    // Components are replaced singly: 300, 20, 40 keeps its green and blue.
    if (!is_component(ps.PalRed(k))) ps.PalRed(k) = ps.DefRed(k);
    if (!is_component(ps.PalGreen(k))) ps.PalGreen(k) = ps.DefGreen(k);
    if (!is_component(ps.PalBlue(k))) ps.PalBlue(k) = ps.DefBlue(k);
  }
  // Set 23 falls back to index 3, and set 10 to index 0, which shows colour 10.
  for (int n = 1; n <= kMaxSets; ++n)
    if (ps.SetColorIndex(n) < 0 || ps.SetColorIndex(n) > 9)
      ps.SetColorIndex(n) = static_cast<int16_t>(n % 10);
  rebuild_palette(ps);
}

}  // namespace tolv::front
