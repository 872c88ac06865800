/*
 * Turns the engine's deviations file on and off from one menu item, with the switch kept in a
 * single shared DeviationsSaving. SaveDev_Click looks at that switch: when on, the engine is told
 * to stop; when off, the user picks a file, it is created with its title line, and then the engine
 * is told to use it. The same state is offered to other commands and reset when a main window
 * loads.
 */
#include "session/deviations_switch.h"

#include <QAction>

#include "common/data_store.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "session/title_line_file.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "common/loading.h"
#include "common/working_folder.h"
#include "common/menu_items.h"
#include "common/analysis_events.h"
#include "common/command_context.h"

namespace tolv::front {

DeviationsSaving& the_deviations_saving() {
  static DeviationsSaving saving;
  return saving;
}

namespace {

void stop_saving(CommandContext& c) {
  DeviationsSaving& w = the_deviations_saving();
  Module1& m = c.store;
  store_engine_file_name(m, w.DevFileName);
  c.menus.SaveDev->setText(QStringLiteral("Start Saving Deviations"));
  w.SavingDevs = 0;
  // The field has 16 bits while save_dev is given the address of a 32-bit integer, so the value is
  // widened into a local first.
  int32_t off = w.SavingDevs;
  engine::save_dev(&off, m.EngineFileName.data());
}

void start_saving(CommandContext& c) {
  DeviationsSaving& w = the_deviations_saving();
  Module1& m = c.store;
  const desktop::FileDialogRequest request =
      save_request(QStringLiteral("Deviations File Name"), QStringLiteral("Deviations File | *.*"));
  const std::optional<QString> path = choose_file_to_write(
      request, m,
      {QStringLiteral("Deviation File Error"), QStringLiteral("Please Try Again With Another Name.")}, &c.window);
  if (!path) return;
  if (!usable_file_name(*path)) return;
  if (const files::WriteOutcome created = create_with_title_line(m, *path); !created.written()) {
    desktop::exclamation(QStringLiteral("Cannot Create File: ") + *path + QStringLiteral("\n\r") +
                             reason_of(created),
                         QStringLiteral("Deviation File Error"), &c.window);
    return;
  }
  // Switch, engine and menu text change only from here on, so a cancelled dialog or a file that
  // could not be created leaves saving off.
  w.DevFileName = *path;
  w.SavingDevs = -1;
  store_engine_file_name(m, w.DevFileName);
  int32_t on = w.SavingDevs;
  engine::save_dev(&on, m.EngineFileName.data());
  c.menus.SaveDev->setText(QStringLiteral("Stop Saving Deviations"));
}

}  // namespace

void SaveDev_Click(CommandContext& c) {
  if (the_deviations_saving().SavingDevs != 0)
    stop_saving(c);
  else
    start_saving(c);
  return_to_working_folder(c.store);
}

void follow_the_analysis_for_deviations(CommandContext& c) {
  set_deviations_file_source([] { return the_deviations_saving().file_in_use(); });
  // DevFileName keeps its old text here, but file_in_use() is empty once the flag is 0.
  QObject::connect(&analysis_events(), &AnalysisEvents::main_window_loading, &c.menus,
                   [] { the_deviations_saving().SavingDevs = 0; });
}

}  // namespace tolv::front
