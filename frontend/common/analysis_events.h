// The changes of the analysis that other parts of the program follow, told
// in one place.  A command that changes the points reaching the engine, the
// fit, the factors or the output file announces it here; the plot menus,
// the point editor and the saved state listen.
#pragma once

#include <QObject>

namespace tolv::front {

class AnalysisEvents : public QObject {
  Q_OBJECT
 signals:
  // The fit no longer belongs to the points or values: the plots that need
  // a fit wait for a new one.
  void fit_out_of_date();
  // A fit ended; COMPLETED when it ran to its end (not interrupted), so the
  // engine's plot permission (OkToPlot) is new.
  void fit_done(bool completed);
  // The speed or concentration factors changed: moments and species
  // concentrations must be computed anew.
  void factors_changed();
  // The output file was switched to another.
  void output_file_changed();
  // The main window is loading (the working folder is known): each part
  // sets up its own state for a new window.
  void main_window_loading();
};

AnalysisEvents& analysis_events();

// The points or weights that reach the engine changed: the engine is told
// that its fit is out of date (set_isrms), then fit_out_of_date.
void announce_points_changed();
// The values or deviations no longer belong to the last fit, while the
// engine keeps its fit (a raw-data plot still draws its curves).
void announce_fit_results_stale();
void announce_fit_done(bool completed);
void announce_factors_changed();
void announce_output_file_changed();
void announce_main_window_loading();

}  // namespace tolv::front
