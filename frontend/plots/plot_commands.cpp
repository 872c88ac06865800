#include "plots/plot_commands.h"

#include <QAction>
#include <QWidget>

#include "common/analysis_events.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "common/menu_items.h"
#include "common/command_context.h"
#include "plots/dialogs/set_color2.h"
#include "plots/plot_graph_commands.h"
#include "plots/plot_legend.h"
#include "plots/plot_option_commands.h"
#include "plots/plot_state.h"
#include "plots/plot_state_setup.h"
#include "plots/plot_window.h"

namespace tolv::front {

namespace {

// The plot window's "Show &Legend" and "Change C&olors".
void connect_plot_window_commands() {
  // This can run many times for one window; the unique connection keeps refresh from running more
  // than once per change.
  set_show_legend_command([](Plotit& p) {
    show_plot_legend(&p, p.ShowIt);
    // A change of the symbol styles or colours shows in the legend at once.
    QObject::connect(&p, &Plotit::curve_style_changed, plot_legend(), &PlotLegend::refresh,
                     Qt::UniqueConnection);
  });
  set_change_colors_command([](Plotit& p) {
    // Opened without the dialog-launch frame.
    SetColor2 dialog(the_plot_state(), &p);
    // The dialog lives on the stack, so it exists only until this call returns.
    run_modal(dialog);
  });
}

// The plot items and the plot state follow the analysis: the plots that
// need a fit wait for one, moments are computed anew after a fit or a new
// choice of factors, and a new main window starts its plot files and options.
void follow_the_analysis(CommandContext& c) {
  AnalysisEvents& events = analysis_events();
  MenuItems& menus = c.menus;
  Module1& m = c.store;
  QObject::connect(&events, &AnalysisEvents::fit_out_of_date, &menus,
                   [&menus] { menus.set_fit_plots_enabled(false); });
  QObject::connect(&events, &AnalysisEvents::fit_done, &menus, [&menus, &m](bool completed) {
    if (completed) menus.set_fit_plots_enabled(m.OkToPlot != 0);
    forget_moments();
  });
  QObject::connect(&events, &AnalysisEvents::factors_changed, &menus, [] { forget_moments(); });
  QObject::connect(&events, &AnalysisEvents::main_window_loading, &menus,
                   [&c] { set_up_plots_for_main_window(c.store, c.menus); });
}

}  // namespace

void connect_plot_commands(CommandContext& c) {
  MenuItems& menus = c.menus;
  auto* graphs = new PlotGraphCommands(c);
  auto* options = new PlotOptionCommands(c);
  auto on = [&c](QAction* a, auto handler) {
    QObject::connect(a, &QAction::triggered, &c.window, handler);
  };
  on(menus.RawDat, [graphs] { graphs->data_plot(1); });
  on(menus.DevInd, [graphs] { graphs->data_plot(2); });
  on(menus.DevDep, [graphs] { graphs->data_plot(3); });
  for (int i = 0; i < static_cast<int>(menus.MomGraph.size()); ++i)
    on(menus.MomGraph[static_cast<std::size_t>(i)], [graphs, i] { graphs->MomGraph_Click(i); });
  for (int i = 0; i < static_cast<int>(menus.ConGraph.size()); ++i)
    on(menus.ConGraph[static_cast<std::size_t>(i)], [graphs, i] { graphs->ConGraph_Click(i); });

  on(menus.DoPlotMW, [options] { options->DoPlotMW_Click(); });
  on(menus.SetSigma2MW, [options] { options->SetSigma2MW_Click(); });
  on(menus.DoPlotZero, [options, &menus] { options->DoPlotZero_Click(menus.DoPlotZero); });
  on(menus.DoPlotZeroC, [options, &menus] { options->DoPlotZero_Click(menus.DoPlotZeroC); });
  on(menus.SavePlots, [options] { options->SavePlots_Click(); });
  on(menus.ScCon, [options] { options->ScCon_Click(); });
  on(menus.ScDev, [options] { options->ScDev_Click(); });
  on(menus.VarOff, [options] { options->VarOff_Click(); });

  connect_plot_window_commands();
  follow_the_analysis(c);
}

}  // namespace tolv::front
