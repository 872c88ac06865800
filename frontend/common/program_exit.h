// Windows that must close before the program writes its settings at the end
// (the plot legend, the plot window) register what closes them here.
#pragma once

#include <functional>

namespace tolv::front {

void on_program_exit(std::function<void()> close_window);
// Runs every registered closer, in the order they were registered.
void close_windows_for_exit();
// Drops every registered closer (a fresh program in tests).
void forget_program_exit_closers();

}  // namespace tolv::front
