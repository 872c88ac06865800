// The saved-state commands of the main window's menus: "Save ListFile &&
// Current Fit", "Save Parameters" and "Restore Parameters", "Dump Moments or
// Concentrations", "Start Saving Deviations" and the "&Output File" menu
// ("&View", "Add &Comments", "&New File").
#pragma once

namespace tolv::front {

class MainMenus;
class Param1;

void connect_saved_state_commands(MainMenus& menus, Param1& window);

}  // namespace tolv::front
