#include "plots/plot_graph_commands.h"

#include <QDialog>

#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "common/engine_library.h"
#include "common/fit_log_window.h"
#include "common/command_context.h"
#include "plots/dialogs/new_ds_to_plot.h"
#include "plots/dialogs/new_sel_c_plot.h"
#include "plots/plot_display.h"
#include "plots/plot_list.h"
#include "plots/plot_state.h"

namespace tolv::front {

namespace {

constexpr const char* kMomentsFile = "~momfile.tmp";
constexpr const char* kConcentrationFile = "~confile.tmp";

void scroll_fit_log() {
  if (Fitting* log = fit_log()) log->scroll_down(5);
}

// The file names of the active data sets, in active order.
QStringList active_set_names(const Module1& m) {
  QStringList names;
  for (int a = 1; a <= m.NumActiveSets && a <= kMaxSets; ++a)
    names << m.FileNames(m.ActiveSetOrigin(a) - 1);
  return names;
}

// The stoichiometries N2, N3, ... of the model (general parameters 1 up to
// the last but one).
std::vector<double> stoichiometries(const Module1& m) {
  std::vector<double> n;
  for (int g = 1; g <= m.GeneralParams - 2; ++g) n.push_back(m.Params(m.FirstGeneralParam + g));
  return n;
}

}  // namespace

PlotGraphCommands::PlotGraphCommands(CommandContext& c) : QObject(&c.window), c_(c) {}

std::optional<std::vector<int>> PlotGraphCommands::choose_data_sets() {
  DialogFrame frame;
  NewDSToPlot dialog(active_set_names(c_.store), &c_.window);
  place_over_main_window(dialog, c_.window);
  if (run_modal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

void PlotGraphCommands::write_fit_plot(const std::vector<int>& sets) {
  PlotState& plot = the_plot_state();
  plot.UsePlotList = -1;
  send_plot_list(sets);
  engine::pc_plot(&plot.PlotKind, &plot.UsePlotList);
  scroll_fit_log();
}

void PlotGraphCommands::write_result_file(int32_t flag, const char* name) {
  Module1& m = c_.store;
  store_engine_file_name(m, QString::fromLatin1(name));
  int32_t result = 0;
  engine::moments(&flag, &result, m.EngineFileName.data());
}

void PlotGraphCommands::data_plot(int kind) {
  the_plot_state().PlotKind = kind;
  const std::optional<std::vector<int>> sets = choose_data_sets();
  if (!sets) return;
  show_engine_plot([&] {
    write_fit_plot(*sets);
    return true;
  });
}

void PlotGraphCommands::MomGraph_Click(int i) {
  PlotState& plot = the_plot_state();
  if (plot.MomentsDone == 0) {
    // The moments file is written once per fit; RESULT is not looked at, as
    // the Moments menu opens only after a fit has set the reference
    // positions.
    write_result_file(-1, kMomentsFile);
    plot.MomentsDone = -1;
  }
  if (const std::optional<std::vector<int>> sets = choose_data_sets()) {
    // The data-set choice has the engine write a fit plot of the last kind
    // too, as every plot it serves does; only the moment graph written
    // after it is shown.
    write_fit_plot(*sets);
    show_engine_plot([&] {
      Module1& m = c_.store;
      store_engine_file_name(m, QString::fromLatin1(kMomentsFile));
      int32_t type = i + 1;
      int32_t result = 0;
      engine::mom_graph(&type, &plot.PlotZeroLine, &plot.PlotMolWeights, &result,
                        m.EngineFileName.data());
      return true;
    });
  }
  scroll_fit_log();
}

void PlotGraphCommands::ConGraph_Click(int i) {
  Module1& m = c_.store;
  PlotState& plot = the_plot_state();
  if (plot.ConcMomentsDone == 0) {
    write_result_file(0, kConcentrationFile);
    plot.ConcMomentsDone = -1;
  }
  NewSelCPlot::SpeciesSelection remembered{};
  for (int s = 0; s < NewSelCPlot::kSpeciesBoxes; ++s)
    remembered[static_cast<std::size_t>(s)] = plot.SpeciesSel(s);
  bool chosen = false;
  {
    DialogFrame frame;
    NewSelCPlot dialog(active_set_names(m), stoichiometries(m), remembered, &c_.window);
    place_over_main_window(dialog, c_.window);
    // Closed without OK, the graph is cancelled: going on would hand the
    // engine the last plot list, perhaps of data sets, as species.
    if (run_modal(dialog) == QDialog::Accepted) {
      chosen = true;
      plot.ConPlotDS = dialog.chosen_data_set();
      for (int s = 0; s < NewSelCPlot::kSpeciesBoxes; ++s)
        plot.SpeciesSel(s) = dialog.species_selection()[static_cast<std::size_t>(s)];
      send_plot_list(dialog.chosen_species());
    }
  }
  if (chosen)
    show_engine_plot(
        [&] {
          store_engine_file_name(m, QString::fromLatin1(kConcentrationFile));
          int32_t type = i + 1;
          int32_t result = 0;
          engine::con_graph(&plot.ConPlotDS, &type, &plot.PlotZeroLine, &plot.PlotMolWeights,
                            &result, m.EngineFileName.data());
          return result == 0;
        },
        kPlotCancelled);
  scroll_fit_log();
}

}  // namespace tolv::front
