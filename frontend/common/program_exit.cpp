/*
 * Keeps one process-wide list of callbacks; running them does not empty it, so a closer must not
 * register or forget closers while the loop walks the list.
 */
#include "common/program_exit.h"

#include <vector>

namespace tolv::front {

namespace {

std::vector<std::function<void()>>& exit_closers() {
  static std::vector<std::function<void()>> closers;
  return closers;
}

}  // namespace

void on_program_exit(std::function<void()> close_window) {
  exit_closers().push_back(std::move(close_window));
}

void close_windows_for_exit() {
  for (const auto& close_window : exit_closers()) close_window();
}

void forget_program_exit_closers() { exit_closers().clear(); }

}  // namespace tolv::front
