#include "plots/plot_commands.h"

#include <QAction>

#include "common/not_available.h"
#include "main_menus.h"
#include "param_window.h"

namespace tolv::front {

void connect_plot_commands(MainMenus& menus, Param1& window) {
  for (QAction* a : menus.MomGraph) mark_not_available(a, &window);
  for (QAction* a : menus.ConGraph) mark_not_available(a, &window);
  for (QAction* a : {menus.RawDat, menus.DevInd, menus.DevDep, menus.DoPlotMW, menus.SetSigma2MW,
                     menus.DoPlotZero, menus.DoPlotZeroC, menus.ScCon, menus.ScDev, menus.SavePlots,
                     menus.VarOff})
    mark_not_available(a, &window);
}

}  // namespace tolv::front
