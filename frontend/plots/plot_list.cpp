/*
 * Packs a selection into the engine's fixed-size array, count first, keeping the caller's order
 * without sorting.
 */
#include "plots/plot_list.h"

#include <algorithm>

#include "common/engine_library.h"

namespace tolv::front {

PlotList plot_list_of(const std::vector<int>& items) {
  // Zeroed first, so unused slots hold 0: {2, 5} becomes 2, 2, 5, 0 and so on.
  PlotList list{};
  const int count = std::min(static_cast<int>(items.size()), TOLV_PLOT_LIST - 1);
  list[0] = count;
  for (int i = 0; i < count; ++i) list[static_cast<std::size_t>(i + 1)] = items[static_cast<std::size_t>(i)];
  return list;
}

void send_plot_list(const std::vector<int>& items) {
  PlotList list = plot_list_of(items);
  engine::put_plotlist(list.data());
}

}  // namespace tolv::front
