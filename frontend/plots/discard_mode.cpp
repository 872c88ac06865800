/*
 * Passes the discard flag to the engine and keeps it as a yes or no in one static optional, shared
 * by query and reset.
 */
#include "plots/discard_mode.h"

#include "common/engine_library.h"

namespace tolv::front {

namespace {

std::optional<bool>& sent() {
  static std::optional<bool> s;
  return s;
}

}  // namespace

void send_discard_plot_files(int32_t flag) {
  int32_t f = flag;
  engine::set_saveplot(&f);
  sent() = flag != 0;
}

std::optional<bool> discard_plot_files_sent() { return sent(); }

void forget_discard_plot_files_sent() { sent().reset(); }

}  // namespace tolv::front
