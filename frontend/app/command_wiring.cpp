/*
 * Ties each menu action to the function or window method that carries it out, and registers the
 * callbacks through which other parts reach the main window. The connections made here share one
 * CommandContext, taken from the window, so the window must exist before any of them is made. The
 * builder lambda runs the whole sequence for a new window and gives back that context.
 */
#include "app/command_wiring.h"

#include <QAction>

#include "app/shutdown.h"
#include "common/analysis_events.h"
#include "common/data_store.h"
#include "common/output_file_failure.h"
#include "common/dialog_frame.h"
#include "common/loading.h"
#include "common/main_window_hook.h"
#include "datasets/dataset_commands.h"
#include "main/fit_command.h"
#include "main/fit_option_commands.h"
#include "main/main_menus.h"
#include "main/param_window.h"
#include "plots/plot_commands.h"
#include "plots/plot_display.h"
#include "plots/plot_state_setup.h"
#include "plots/plot_window.h"
#include "session/saved_state_commands.h"

namespace tolv::front {

namespace {

// The window is the receiver of each connection, so Qt drops the connections when it is destroyed
// and the captured references cannot be used after it.
void connect_fit_and_window_commands(MainMenus& menus, Param1& w) {
  CommandContext& c = w.context();
  QObject::connect(menus.FitIt, &QAction::triggered, &w, [&c] { FitIt_Click(c); });
  QObject::connect(menus.SelectKs, &QAction::triggered, &w, [&c] { SelectKs_Click(c); });
  QObject::connect(menus.SelectConv, &QAction::triggered, &w, [&c] { SelectConv_Click(c); });
  QObject::connect(menus.SelectTheUsual, &QAction::triggered, &w, [&w] { w.SelectTheUsual_Click(); });
  QObject::connect(menus.ChSCFact, &QAction::triggered, &w, [&c] { ChSCFact_Click(c); });
  QObject::connect(menus.MakeListFile, &QAction::triggered, &w, [&w] { w.MakeListFile_Click(); });
  QObject::connect(menus.SetFont, &QAction::triggered, &w, [&w] { w.SetFont_Click(); });
}

}  // namespace

// Call this once for a window: Qt does not merge connections to lambdas, so a second call would
// run these commands twice for one click.
void connect_main_window_commands(Param1& window) {
  connect_fit_and_window_commands(window.menus(), window);
  CommandContext& c = window.context();
  connect_plot_commands(c);
  connect_dataset_commands(c);
  connect_saved_state_commands(c);
}

void install_program_wiring() {
  set_engine_start_options(send_plot_options_to_engine);
  set_plot_window_lookup([]() -> QWidget* { return plot_window_if_loaded(); });
  // A new output file is reported afresh when it cannot be written.
  static const bool failures_follow_the_output_file [[maybe_unused]] =
      QObject::connect(&analysis_events(), &AnalysisEvents::output_file_changed, &analysis_events(),
                       [] { forget_output_file_failures(); });
  // Closing the main window asks whether the program ends.
  Param1::set_close_request([](QWidget* window) { return unload_main_window(window); });
  set_main_window_builder([]() -> CommandContext& {
    auto* window = new Param1(the_store());
    connect_main_window_commands(*window);
    // The connections are already in place here, so an action triggered during load() would reach
    // its command.
    window->load();
    return window->context();
  });
}

}  // namespace tolv::front
