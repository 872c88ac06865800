// The one place where the commands of the main window's menus are wired, once,
// after the window is built and before it loads: its own (the fit, its
// options, the list file, the font) and, through each part's own function,
// those of the plots, the data sets and the saved state.  The main window
// knows none of the commands' headers.
#pragma once

namespace tolv::front {

class Param1;

void connect_main_window_commands(Param1& window);

// Registers how loading builds the main window (built, wired, loaded) and
// what the common floor asks of the subsystems: the plots' engine options
// after each engine start, the plot window for the dialogs' frame.  The
// program's start calls it once (tests too, as the program does).
void install_program_wiring();

}  // namespace tolv::front
