// Where loading hands over to the main window, so that the chooser, the list
// files and the fit-file reader need not know the main window itself.  The
// program's start registers how the window is built (and its commands
// wired); loading only asks for it.
#pragma once

#include <functional>

class QWidget;

namespace tolv::front {

struct CommandContext;

// Builds the main window, wires its commands and loads it; returns what its
// commands work on.  Called at most once while a main window exists.
using MainWindowBuilder = std::function<CommandContext&()>;
void set_main_window_builder(MainWindowBuilder builder);

// The main window built and loaded if it is not yet, but not shown.
CommandContext& load_main_window();

// Loads and shows the main window once the data are loaded.  With
// REAPPLY_SETTINGS the settings font and window place are applied to it once
// more (after a list file).
void open_main_window(bool reapply_settings);

// The main window once it is open; nullptr before.
QWidget* main_window();
// Its commands' context once it is open; nullptr before.
CommandContext* main_window_context();

// The main window tells when it goes, so that the next load builds anew.
void forget_main_window(const QWidget* window);

}  // namespace tolv::front
