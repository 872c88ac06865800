// Whether the engine marks the plot files it writes for discarding: sent
// with set_saveplot, and remembered here, so that the plot window decides a
// plot's fate by what the engine was told rather than by a "!" that the
// output-file name may put into a kept plot's title.
#pragma once

#include <cstdint>
#include <optional>

namespace tolv::front {

// set_saveplot(FLAG): non-zero marks every later plot file for discarding.
// Every call of set_saveplot goes through here.
void send_discard_plot_files(int32_t flag);

// What was sent last; nothing before the first call.
std::optional<bool> discard_plot_files_sent();

// Forgets what was sent (a fresh engine in tests).
void forget_discard_plot_files_sent();

}  // namespace tolv::front
