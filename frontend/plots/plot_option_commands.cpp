/*
 * Carries out the plot option menu items by changing the shared plot state and keeping menu marks
 * and captions in step with it. The conversion factor, the discard mode, the scale flags and the
 * offset correction are sent on from here. The zero line and the choice of molecular weights are
 * only stored, and the graph commands pass them along with each graph.
 */
#include "plots/plot_option_commands.h"

#include <QAction>
#include <QDialog>
#include <QWidget>

#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "common/engine_library.h"
#include "common/menu_items.h"
#include "common/command_context.h"
#include "plots/dialogs/ch_var_off.h"
#include "plots/dialogs/plot_scales.h"
#include "plots/dialogs/sigma2mw.h"
#include "plots/discard_mode.h"
#include "plots/plot_state.h"

namespace tolv::front {

// Indexed in parallel with the MomGraph items and kMomentCaptions, so the order must match theirs.
const std::array<const char*, 9> kMWCaptions{
    "MW-N vs Position",      "MW-W vs Position",      "MW-Z vs Position",
    "MW-N vs Concentration", "MW-W vs Concentration", "MW-Z vs Concentration",
    "MW-N vs d C/ d XI",     "MW-W vs d C/ d XI",     "MW-Z vs d C/ d XI"};

PlotOptionCommands::PlotOptionCommands(CommandContext& c) : QObject(&c.window), c_(c) {}

void PlotOptionCommands::ask_sigma_factor() {
  PlotState& plot = the_plot_state();
  // Opened without the dialog-launch frame.
  Sigma2MW dialog(plot.SigmaToMWFactor, &c_.window);
  place_over_main_window(dialog, c_.window);
  if (run_modal(dialog) == QDialog::Accepted) {
    plot.SigmaToMWFactor = dialog.chosen();
    // The moments file carries the molecular weights: the next moment graph
    // has it written again.
    plot.MomentsDone = 0;
  }
  // Runs after a cancel as well: the engine then gets the unchanged factor, and the question
  // counts as asked, so DoPlotMW_Click will not put it again.
  engine::set_sig2mw(&plot.SigmaToMWFactor);
  plot.SigmaFactorAsked = -1;
}

void PlotOptionCommands::show_moment_captions(bool molecular_weights) {
  for (std::size_t i = 0; i < kMWCaptions.size(); ++i)
    c_.menus.MomGraph[i]->setText(QString::fromLatin1(
        molecular_weights ? kMWCaptions[i] : MenuItems::kMomentCaptions[i]));
}

void PlotOptionCommands::DoPlotMW_Click() {
  PlotState& plot = the_plot_state();
  // The item's mark shows the option as the window loaded; a click changes
  // its caption, which names what the next click does.
  c_.menus.DoPlotMW->setChecked(!c_.menus.DoPlotMW->isChecked());
  // The answer does not decide the switch: even when the dialog is cancelled, the graphs change
  // over below.
  if (plot.SigmaFactorAsked == 0) ask_sigma_factor();
  // True when molecular weights are being switched on: 0 becomes -1, the item then reads "Plot
  // Sigmas" and the moment items take their MW captions.
  const bool molecular_weights = plot.PlotMolWeights == 0;
  plot.PlotMolWeights = molecular_weights ? -1 : 0;
  c_.menus.DoPlotMW->setText(molecular_weights ? QStringLiteral("Plot Sigmas")
                                               : QStringLiteral("Plot Molecular Weights"));
  show_moment_captions(molecular_weights);
}

void PlotOptionCommands::SetSigma2MW_Click() { ask_sigma_factor(); }

void PlotOptionCommands::DoPlotZero_Click(QAction* clicked) {
  // The clicked item has already taken its new mark.
  const bool on = clicked->isChecked();
  // Both items are set from the one clicked, since they stand for the same flag.
  c_.menus.DoPlotZero->setChecked(on);
  c_.menus.DoPlotZeroC->setChecked(on);
  the_plot_state().PlotZeroLine = on ? -1 : 0;
}

void PlotOptionCommands::SavePlots_Click() {
  PlotState& plot = the_plot_state();
  // Any value other than -1 becomes -1, so the flag holds only 0 or -1 from here on.
  plot.DiscardPlotFiles = plot.DiscardPlotFiles == -1 ? 0 : -1;
  c_.menus.set_save_plots_caption(plot.DiscardPlotFiles);
  send_discard_plot_files(plot.DiscardPlotFiles);
}

// The flag is a reference to one of the two scale fields of the plot state, so storing the choice
// there also updates what the engine call below sends. A cancel leaves both the state and the
// engine as they were.
void PlotOptionCommands::choose_scale(PlotScales::Values values, int32_t& flag) {
  PlotState& plot = the_plot_state();
  DialogFrame frame;
  PlotScales dialog(values, flag, &c_.window);
  place_over_main_window(dialog, c_.window);
  if (run_modal(dialog) != QDialog::Accepted) return;
  flag = dialog.chosen();
  engine::setscplot(&plot.ScaleDevPlot, &plot.ScaleConcPlot);
}

void PlotOptionCommands::ScCon_Click() {
  choose_scale(PlotScales::Values::Concentrations, the_plot_state().ScaleConcPlot);
}

void PlotOptionCommands::ScDev_Click() {
  choose_scale(PlotScales::Values::Deviations, the_plot_state().ScaleDevPlot);
}

void PlotOptionCommands::VarOff_Click() {
  PlotState& plot = the_plot_state();
  DialogFrame frame;
  ChVarOff dialog(plot.CorrectOffsets, &c_.window);
  place_by_screen(dialog);
  // Unlike the sigma factor, a cancelled offset dialog sends nothing.
  if (run_modal(dialog) != QDialog::Accepted) return;
  plot.CorrectOffsets = dialog.chosen();
  engine::change_var_off(&plot.CorrectOffsets);
}

}  // namespace tolv::front
