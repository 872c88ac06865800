/*
 * Keeps one static PlotState; a reset overwrites it in place, so references stay valid.
 */
#include "plots/plot_state.h"

namespace tolv::front {

namespace {

PlotState& holder() {
  static PlotState state;
  return state;
}

}  // namespace

PlotState& the_plot_state() { return holder(); }

void reset_plot_state() { holder() = PlotState{}; }

}  // namespace tolv::front
