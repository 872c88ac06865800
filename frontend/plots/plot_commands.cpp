#include "plots/plot_commands.h"

#include <QAction>
#include <QMenu>

#include "common/not_available.h"
#include "main_menus.h"
#include "param_window.h"
#include "plots/plot_option_commands.h"

namespace tolv::front {

void connect_plot_commands(MainMenus& menus, Param1& window) {
  auto* options = new PlotOptionCommands(menus, window);
  auto on = [&window](QAction* a, auto handler) {
    QObject::connect(a, &QAction::triggered, &window, handler);
  };
  on(menus.DoPlotMW, [options] { options->DoPlotMW_Click(); });
  on(menus.SetSigma2MW, [options] { options->SetSigma2MW_Click(); });
  on(menus.DoPlotZero, [options, &menus] { options->DoPlotZero_Click(menus.DoPlotZero); });
  on(menus.DoPlotZeroC, [options, &menus] { options->DoPlotZero_Click(menus.DoPlotZeroC); });
  on(menus.SavePlots, [options] { options->SavePlots_Click(); });
  on(menus.ScCon, [options] { options->ScCon_Click(); });
  on(menus.ScDev, [options] { options->ScDev_Click(); });
  on(menus.VarOff, [options] { options->VarOff_Click(); });

  for (QAction* a : menus.MomGraph) mark_not_available(a, &window);
  for (QAction* a : menus.ConGraph) mark_not_available(a, &window);
  for (QAction* a : {menus.RawDat, menus.DevInd, menus.DevDep}) mark_not_available(a, &window);
}

}  // namespace tolv::front
