// The one way a plot reaches the screen.  Every plot command hands the
// engine call that writes the plot file to show_engine_plot, which makes
// sure that only a plot file written by that call is ever shown:
//
//   1. any earlier plot file is removed (in any letter case);
//   2. the engine call runs;
//   3. only when it reports success and a fresh plot file exists: the plot
//      window is loaded when needed, reads and shows the file (ShowPlotFile),
//      and disposes of it (KeepPlotFile: the next numbered copy, or the
//      temporary file of a discarded plot);
//   4. otherwise the user is told that no plot was made, and the plot
//      tables, the temporary file and the menus stay as they were.
#pragma once

#include <functional>

#include <QString>

namespace tolv::front {

class Plotit;

struct NoPlotMessage {
  QString text;
  QString title;
};

// The message when the engine wrote no plot file.
inline const NoPlotMessage kNoPlotMade{
    QStringLiteral("No Plot Was Made!\n\rThe engine wrote no plot file; the fit log says why."),
    QStringLiteral("Plot Error")};
// The message of the commands whose engine call reports a failure itself
// (species graphs).
inline const NoPlotMessage kPlotCancelled{QStringLiteral("Plotting Error!  Plot Cancelled!"),
                                          QStringLiteral("Plot Error")};

// WRITE_PLOT runs the engine call(s) that write the plot file and returns
// false when the engine reports that it made no plot.  True when a new plot
// is shown.  Uses WorkDir, PlotFileName and PlotTempFile of the store.
bool show_engine_plot(const std::function<bool()>& write_plot, const NoPlotMessage& no_plot = kNoPlotMade);

// The plot window, or nullptr before the first plot (IsFormLoaded).
Plotit* plot_window_if_loaded();
// Loads the plot window when it is not loaded yet; its load shows it.
Plotit* load_plot_window();
// Unloads it at the program's end, deleting the temporary plot file.
void unload_plot_window();

}  // namespace tolv::front
