// The plot commands of the main window's menus: the "&Plots" menu (data,
// deviation, moment and species plots, their options, saving or discarding
// plot files) and "Change Variable Offset" in "&Special".
#pragma once

namespace tolv::front {

struct CommandContext;

void connect_plot_commands(CommandContext& c);

}  // namespace tolv::front
