// Where the commands of the main window's menus are wired, once, as the
// window is built: its own (the fit, its options, the list file, the font)
// and, through each part's own function, those of the plots, the data sets
// and the saved state.  The main window knows none of the commands' headers.
#pragma once

namespace tolv::front {

class MainMenus;
class Param1;

void connect_main_window_commands(MainMenus& menus, Param1& window);

}  // namespace tolv::front
