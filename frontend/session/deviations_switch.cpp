#include "session/deviations_switch.h"

#include <QAction>
#include <QDir>

#include "common/data_store.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "session/title_line_file.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "common/loading.h"
#include "main/main_menus.h"
#include "main/param_window.h"

namespace tolv::front {

namespace {

void stop_saving(Param1& w) {
  Module1& m = w.store();
  store_engine_file_name(m, w.DevFileName);
  w.menus().SaveDev->setText(QStringLiteral("Start Saving Deviations"));
  w.SavingDevs = 0;
  set_deviations_file_in_use(QString());
  int32_t off = w.SavingDevs;
  engine::save_dev(&off, m.EngineFileName.data());
}

void start_saving(Param1& w) {
  Module1& m = w.store();
  const desktop::FileDialogRequest request =
      save_request(QStringLiteral("Deviations File Name"), QStringLiteral("Deviations File | *.*"));
  const std::optional<QString> path = choose_file_to_write(
      request, m, QString(),
      {QStringLiteral("Deviation File Error"), QStringLiteral("Please Try Again With Another Name.")}, &w);
  if (!path) return;
  if (!usable_file_name(*path)) return;
  if (const files::WriteOutcome created = create_with_title_line(m, *path); !created.written()) {
    desktop::exclamation(QStringLiteral("Cannot Create File: ") + *path + QStringLiteral("\n\r") +
                             reason_of(created),
                         QStringLiteral("Deviation File Error"), &w);
    return;
  }
  w.DevFileName = *path;
  w.SavingDevs = -1;
  set_deviations_file_in_use(w.DevFileName);
  store_engine_file_name(m, w.DevFileName);
  int32_t on = w.SavingDevs;
  engine::save_dev(&on, m.EngineFileName.data());
  w.menus().SaveDev->setText(QStringLiteral("Stop Saving Deviations"));
}

}  // namespace

void SaveDev_Click(Param1& w) {
  if (w.SavingDevs != 0)
    stop_saving(w);
  else
    start_saving(w);
  QDir::setCurrent(w.store().WorkDir);
}

}  // namespace tolv::front
