#include "plots/plot_commands.h"

#include <QAction>

#include "common/dialog_frame.h"
#include "main/main_menus.h"
#include "main/param_window.h"
#include "plots/dialogs/set_color2.h"
#include "plots/plot_graph_commands.h"
#include "plots/plot_legend.h"
#include "plots/plot_option_commands.h"
#include "plots/plot_state.h"
#include "plots/plot_window.h"

namespace tolv::front {

namespace {

// The plot window's "Show &Legend" and "Change C&olors".
void connect_plot_window_commands() {
  set_show_legend_command([](Plotit& p) {
    show_plot_legend(&p, p.ShowIt);
    // A change of the symbol styles or colours shows in the legend at once.
    QObject::connect(&p, &Plotit::curve_style_changed, plot_legend(), &PlotLegend::refresh,
                     Qt::UniqueConnection);
  });
  set_change_colors_command([](Plotit& p) {
    // Opened without the dialog-launch frame.
    SetColor2 dialog(the_plot_state(), &p);
    run_modal(dialog);
  });
}

}  // namespace

void connect_plot_commands(MainMenus& menus, Param1& window) {
  auto* graphs = new PlotGraphCommands(window);
  auto* options = new PlotOptionCommands(menus, window);
  auto on = [&window](QAction* a, auto handler) {
    QObject::connect(a, &QAction::triggered, &window, handler);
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
}

}  // namespace tolv::front
