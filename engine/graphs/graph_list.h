// The plot list as the graph builders read it: the count, then the data
// sets (moment graphs) or species (species graphs) that get a curve each.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "format/record_format.h"
#include "state/analysis.h"

namespace tolv {

inline constexpr int kGraphListItems = kPlotListSize - 1;

// The number of items, kept within the list's 50 whatever count it holds.
inline int graph_list_count(const Analysis& a) {
  return std::clamp(a.plot_list[0], 0, kGraphListItems);
}
// Item I, from 1.
inline int graph_list_item(const Analysis& a, int i) {
  return a.plot_list[static_cast<std::size_t>(i)];
}

// The items as record items, for the lines that list them.
class GraphListItems {
 public:
  explicit GraphListItems(const Analysis& a)
      : items_(zeros(std::make_index_sequence<kGraphListItems>())), count_(graph_list_count(a)) {
    for (int i = 1; i <= count_; ++i)
      items_[static_cast<std::size_t>(i - 1)] = FormatItem(graph_list_item(a, i));
  }
  std::span<const FormatItem> items() const {
    return {items_.data(), static_cast<std::size_t>(count_)};
  }

 private:
  template <std::size_t... I>
  static std::array<FormatItem, sizeof...(I)> zeros(std::index_sequence<I...>) {
    return {{((void)I, FormatItem(0))...}};
  }
  std::array<FormatItem, kGraphListItems> items_;
  int count_;
};

}  // namespace tolv
