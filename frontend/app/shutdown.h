// The program's end: closing the main window asks "Exit Program?"; a yes
// closes the plot windows, writes the font, the window places and the plot
// colours to the settings file, unloads the fit-log window and ends the
// program.  The engine is not told.
#pragma once

class QWidget;

namespace tolv::front {

// The main window's unload: true when the user confirmed and the program is
// ending, false when the answer was No (the main window stays open and
// nothing changes).
bool unload_main_window(QWidget* param1);

// The writer step alone: the main window's font and place, the fit-log
// window's place and the colours, with the windows returned to their normal
// state first.
void write_exit_settings(QWidget* param1);

}  // namespace tolv::front
