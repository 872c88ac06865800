// Where the program's windows open on a screen of SCREEN twips when nothing
// else says: the main window at the top left and the fit log beside it at
// the top right, both ending where the plot window begins, and the plot
// window (0.65 of the screen) at the lower right, with its legend to its
// left.  On a screen of 1366 x 768 pixels or more no window's place then
// covers another window's menu bar or the main window's table of three data
// sets.  The shipped settings file holds these places for 1366 x 768.
#pragma once

#include <QSize>

#include "common/window_place.h"

namespace tolv::front {

WindowPlace default_main_window_place(QSize screen);
WindowPlace default_fit_log_place(QSize screen);
WindowPlace default_plot_window_place(QSize screen);

}  // namespace tolv::front
