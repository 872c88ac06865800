// The saved-state commands of the main window's menus: "Save ListFile &&
// Current Fit", "Save Parameters" and "Restore Parameters", "Dump Moments or
// Concentrations", "Start Saving Deviations" and the "&Output File" menu
// ("&View", "Add &Comments", "&New File").
#pragma once

namespace tolv::front {

struct CommandContext;

void connect_saved_state_commands(CommandContext& c);

}  // namespace tolv::front
