// The plot list handed to the engine: a count, then at most 50 items in
// increasing order (active data-set numbers, or species numbers 1..5).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tolvcalc.h"

namespace tolv::front {

using PlotList = std::array<int32_t, TOLV_PLOT_LIST>;

// ITEMS as a counted list; items beyond the 50 the list holds are left out.
PlotList plot_list_of(const std::vector<int>& items);

// put_plotlist with ITEMS.
void send_plot_list(const std::vector<int>& items);

}  // namespace tolv::front
