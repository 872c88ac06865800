#include "app/command_wiring.h"

#include <QAction>

#include "datasets/dataset_commands.h"
#include "session/saved_state_commands.h"
#include "main/fit_command.h"
#include "main/fit_option_commands.h"
#include "main/main_menus.h"
#include "main/param_window.h"
#include "plots/plot_commands.h"

namespace tolv::front {

namespace {

void connect_fit_and_window_commands(MainMenus& menus, Param1& w) {
  QObject::connect(menus.FitIt, &QAction::triggered, &w, [&w] { FitIt_Click(w); });
  QObject::connect(menus.SelectKs, &QAction::triggered, &w, [&w] { SelectKs_Click(w); });
  QObject::connect(menus.SelectConv, &QAction::triggered, &w, [&w] { SelectConv_Click(w); });
  QObject::connect(menus.SelectTheUsual, &QAction::triggered, &w, [&w] { w.SelectTheUsual_Click(); });
  QObject::connect(menus.ChSCFact, &QAction::triggered, &w, [&w] { ChSCFact_Click(w); });
  QObject::connect(menus.MakeListFile, &QAction::triggered, &w, [&w] { w.MakeListFile_Click(); });
  QObject::connect(menus.SetFont, &QAction::triggered, &w, [&w] { w.SetFont_Click(); });
}

}  // namespace

void connect_main_window_commands(MainMenus& menus, Param1& window) {
  connect_fit_and_window_commands(menus, window);
  connect_plot_commands(menus, window);
  connect_dataset_commands(menus, window);
  connect_saved_state_commands(menus, window);
}

}  // namespace tolv::front
