// The data-set commands of the main window's menus: "Add File", the items of
// "Remove File", "Select Active DataSets", "Set Global Conc. Limits" and the
// items of "&Edit Data" (the point editor).
#pragma once

namespace tolv::front {

class MainMenus;
class Param1;

void connect_dataset_commands(MainMenus& menus, Param1& window);

}  // namespace tolv::front
