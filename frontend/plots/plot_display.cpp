#include "plots/plot_display.h"

#include "common/data_store.h"
#include "dialogs.h"
#include "plots/plot_file_disposal.h"
#include "plots/plot_tables.h"
#include "plots/plot_window.h"
#include "common/program_exit.h"

namespace tolv::front {

namespace {

Plotit*& the_plot_window() {
  static Plotit* w = nullptr;
  return w;
}

}  // namespace

Plotit* plot_window_if_loaded() { return the_plot_window(); }

Plotit* load_plot_window() {
  if (!the_plot_window()) {
    the_plot_window() = new Plotit(the_store(), the_plot_tables());
    on_program_exit([] { unload_plot_window(); });
  }
  return the_plot_window();
}

void unload_plot_window() {
  Plotit* w = the_plot_window();
  if (!w) return;
  // Clearing the pointer before the delete keeps code that runs during destruction from finding a
  // half-destroyed window.
  the_plot_window() = nullptr;
  delete w;
  QString error;
  remove_temp_plot_file(store_plot_file_places(), &error);
}

bool show_engine_plot(const std::function<bool()>& write_plot, const NoPlotMessage& no_plot) {
  const PlotFilePlaces places = store_plot_file_places();
  QString error;
  if (!remove_plot_file(places, &error)) {
    desktop::exclamation(QStringLiteral("No Plot Was Made: an earlier plot file is in the way.\n\r") + error,
                         no_plot.title, plot_window_if_loaded());
    return false;
  }
  const bool written = write_plot();
  if (!written || !plot_file_present(places)) {
    desktop::exclamation(no_plot.text, no_plot.title, plot_window_if_loaded());
    return false;
  }
  Plotit* w = load_plot_window();
  const bool shown = w->ShowPlotFile();
  // A file that could not be read has been reported; it is not disposed of,
  // so a discarded plot still waiting for "S&avePlot" stays, and the next
  // plot removes the file.
  if (shown) w->KeepPlotFile();
  w->show();
  return shown;
}

}  // namespace tolv::front
