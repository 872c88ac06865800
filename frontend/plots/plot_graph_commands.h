// The plot commands of the main window's "&Plots" menu: raw data and
// deviations of the fit, the eleven moment graphs and the eight species
// graphs.  Each asks which data sets (and species) to plot, has the engine
// write the plot file, and hands it to the plot window, which shows it and
// keeps or discards it.
//
// The moments file and the concentration file are written once per fit:
// MomentsDone and ConcMomentsDone say that the engine has written them, and
// the fit command, an accepted change of the factors and (for the moments
// file) a new sigma-to-molecular-weight factor clear them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QObject>

namespace tolv::front {

struct CommandContext;

class PlotGraphCommands : public QObject {
  Q_OBJECT
 public:
  explicit PlotGraphCommands(CommandContext& c);

  // "&Raw Data vs Indep.Var", "Deviations vs &Indep.Var",
  // "Deviations vs &Depen.Var": KIND 1, 2 or 3.
  void data_plot(int kind);
  // Moment graph type I + 1 (I = 0..10).
  void MomGraph_Click(int i);
  // Species graph type I + 1 (I = 0..7).
  void ConGraph_Click(int i);

 private:
  // The data-set dialog: the active positions chosen, or nothing.
  std::optional<std::vector<int>> choose_data_sets();
  // Sends the chosen sets and has the engine write a fit plot of the
  // current PlotKind.
  void write_fit_plot(const std::vector<int>& sets);
  // Has the engine write the moments (FLAG -1) or concentration (0) file
  // named NAME.
  void write_result_file(int32_t flag, const char* name);

  CommandContext& c_;
};

}  // namespace tolv::front
