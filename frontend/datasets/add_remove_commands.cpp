#include "datasets/add_remove_commands.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "common/number_text.h"
#include "common/param_layout.h"
#include "datasets/active_set_choice.h"
#include "datasets/data_set_tables.h"
#include "datasets/dataset_log.h"
#include "datasets/global_limits.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "common/loading.h"
#include "common/working_folder.h"
#include "common/menu_items.h"
#include "common/analysis_events.h"
#include "common/command_context.h"
#include "common/param_table.h"

namespace tolv::front {

namespace {

void report_table_full() {
  desktop::exclamation(
      QStringLiteral("The maximum number of data points has already been reached.\r\n"
                     "The current number must be reduced by removing a file (or files)\r\n"
                     "before new points may be added."),
      QStringLiteral("Maximum Datapoints Reached"));
}

void report_table_filled() {
  desktop::exclamation(QStringLiteral("The maximum number of data points has now been reached.\r\n"
                                      "Some points probably have been ignored for this datafile."),
                       QStringLiteral("Maximum Datapoints Reached"));
}

std::optional<QString> ask_for_data_file(CommandContext& c) {
  desktop::FileDialogRequest request;
  request.kind = desktop::FileDialogRequest::Open;
  request.title = QStringLiteral("Add New Data File");
  request.filter = QStringLiteral("Data File | *.*");
  request.must_exist = true;
  return desktop::file_dialog(request, &c.window);
}

// The path as the loaders take it, or nothing after telling the user why not.
std::optional<QString> acceptable_path(const QString& chosen) {
  if (!keeps_its_ends(chosen)) {
    refuse_blank_ended_file_name(chosen);
    return std::nullopt;
  }
  if (!fits_name_field(chosen)) {
    refuse_long_file_name(chosen);
    return std::nullopt;
  }
  return chosen.trimmed();
}

void tell_engine_file_names(Module1& m) {
  for (int32_t k = 1; k <= m.NumDataSets; ++k) {
    store_engine_file_name(m, m.FileNames(k - 1));
    engine::setnew_fname(&k, m.EngineFileName.data());
  }
}

}  // namespace

void AddOneFile_Click(CommandContext& c) {
  Module1& m = c.store;
  if (m.NumPoints >= kPointLimit) {
    report_table_full();
    return;
  }
  if (m.NumDataSets >= m.MaximumDS || m.NumDataSets >= kMaxSets) return;  // the item is disabled then
  const std::optional<QString> chosen = ask_for_data_file(c);
  if (!chosen || chosen->trimmed().isEmpty()) {
    return_to_working_folder(m);
    return;
  }
  const std::optional<QString> path = acceptable_path(*chosen);
  if (!path || !store_engine_file_name(m, *path)) {
    return_to_working_folder(m);
    return;
  }

  // The refill below shows what the engine holds; it must hold each active
  // set's own values first (the new set's position is the last one).
  if (c.table.take_shown_values_into_slots())
    engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());

  // Read first, then register the set with its grid row and menu items in
  // one go: nothing is counted that is not shown.
  const int32_t first = m.NumPoints;
  m.ReadSetNumber = m.NumDataSets + 1;
  engine::getdatar(m.AllPoints.data(), m.FitPointSet.data(), &m.NumPoints, &m.ReadSetNumber,
                   m.EngineFileName.data());
  register_added_set(m, first, *path);
  if (m.NumPoints >= kPointLimit) report_table_filled();
  c.table.add_row();
  MenuItems& menus = c.menus;
  menus.fill_data_set_items(m, m.NumDataSets);
  menus.apply_data_set_rules(m.NumDataSets, m.MaximumDS);

  // The engine logs the factors of the sets active so far; the rebuild
  // below sends them with the new set's.
  engine::put_scfactors(m.SpeedFactorAct.data(), m.ConcFactorAct.data());
  c.table.scroll_to_origin();
  reset_limits_if_set(m, &c.window);

  SetupActiveData();
  // The new row shows what the engine holds in the slots of its active
  // position; the read sends the table back as it stands.
  c.table.refill();
  c.table.read();
  c.table.relayout();
  c.table.focus_first_fit_box();

  log_to_fit_log({QStringLiteral("  "), QStringLiteral(" ADDED FILE :: ") + *path});
  log_to_output_file({QString(), QStringLiteral("Added New File: ") + *path, QString()});
  return_to_working_folder(m);
  announce_points_changed();
}

void RemChoice_Click(CommandContext& c, int s) {
  Module1& m = c.store;
  if (s < 1 || s > m.NumDataSets) return;
  if (const QString refusal = removal_refusal(m, s); !refusal.isEmpty()) {
    desktop::exclamation(refusal, QStringLiteral("Remove File"), &c.window);
    return;
  }
  c.table.scroll_to_origin();
  const QString path = m.FileNames(s - 1).trimmed();
  log_to_fit_log({QStringLiteral("  "), QStringLiteral(" REMOVED FILE :: ") + path});
  log_to_output_file({QString(), QStringLiteral("Removed File: ") + path, QString()});

  c.table.take_shown_values_into_slots();
  const int count = m.NumDataSets;
  c.table.shift_rows_up(s, count);
  remove_set_from_tables(m, s);
  tell_engine_file_names(m);

  c.table.remove_last_row();
  MenuItems& menus = c.menus;
  menus.fill_data_set_items(m, m.NumDataSets);
  menus.apply_data_set_rules(m.NumDataSets, m.MaximumDS);

  SetupActiveData();
  // No parameter stays marked for fitting: the engine's choice of common
  // constants is made anew and the moved slots go back to it.
  m.ParamFit.fill(0);
  engine::select_k(m.CommonK.data());
  engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());

  show_active_flags(c);
  c.table.relayout();
  c.table.focus_first_fit_box();
  c.table.refill();
  c.table.hide_unused();
  announce_points_changed();
}

}  // namespace tolv::front
