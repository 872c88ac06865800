// Where loading hands over to the main window Param1, so the chooser and the
// loaders need not know the main window's own header.
#pragma once

class QWidget;

namespace tolv::front {

// Loads and shows the main window once the data are loaded.  With
// REAPPLY_SETTINGS the settings font and window place are applied to it once
// more (after a list file).
void open_main_window(bool reapply_settings);

// The main window once it is open; nullptr before.
QWidget* main_window();

}  // namespace tolv::front
