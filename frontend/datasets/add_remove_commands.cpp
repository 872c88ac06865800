#include "datasets/add_remove_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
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
#include "main/main_menus.h"
#include "main/param_window.h"
#include "main/parameter_table.h"

namespace tolv::front {

namespace {

void back_to_work_dir(const Module1& m) { QDir::setCurrent(m.WorkDir); }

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

std::optional<QString> ask_for_data_file(Param1& w) {
  desktop::FileDialogRequest request;
  request.kind = desktop::FileDialogRequest::Open;
  request.title = QStringLiteral("Add New Data File");
  request.filter = QStringLiteral("Data File | *.*");
  request.must_exist = true;
  return desktop::file_dialog(request, &w);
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

void reset_scroll_bars(Param1& w) {
  w.HScroll1()->setValue(0);
  w.VScroll1()->setValue(0);
}

// The focus goes to sigma's fit box, then to the first enabled fit box of
// the data-set rows, so the focus frame sits on a cell in use.
void focus_first_fit_box(Param1& w) {
  GridCells& cells = w.cells();
  if (QCheckBox* sigma = cells.fit_box(cells.first_general_cell())) sigma->setFocus();
  for (int s = 1; s <= w.store().NumDataSets; ++s)
    if (QCheckBox* box = cells.fit_box(cells.cell(s, 0)); box && box->isEnabled()) {
      box->setFocus();
      return;
    }
}

// The re-layout of the whole grid, which writes a provisional text into the
// first cell; that cell keeps its text when its set is not active, as every
// inactive row does (the refill passes it by).
void relayout_grid(Param1& w) {
  QLineEdit* first = w.cells().value_box(0);
  const QString kept = first ? first->text() : QString();
  w.DisplayNewFont();
  if (first && w.store().DataSetActive(1) != -1) first->setText(kept);
}

// The grid holds the start values between fits, and a new choice of active
// sets moves no slot: until the next fit a slot may still hold the value of
// the set that had its active position before.  Each active set's cells that
// show another value than their slot are taken into the slot, so the slots
// move with their own data sets; a cell that shows its slot's value leaves
// the slot at full precision.  Returns whether a slot changed.
bool take_active_rows_into_slots(Module1& m, const GridCells& cells) {
  bool changed = false;
  for (int a = 1; a <= m.NumActiveSets; ++a) {
    const int s = m.ActiveSetOrigin(a);
    for (int p = 0; p < engine_columns(m); ++p) {
      if (is_common_column(m, p)) continue;  // one value in row 1, whatever the positions
      const QLineEdit* box = cells.value_box(cells.cell(s, p));
      if (!box) continue;
      const int slot = set_param_slot(p, a);
      const std::optional<double> v = read_number(box->text());
      if (v && box->text().trimmed() != format_param_value(m.Params(slot))) {
        m.Params(slot) = *v;
        changed = true;
      }
    }
  }
  return changed;
}

void tell_engine_file_names(Module1& m) {
  for (int32_t k = 1; k <= m.NumDataSets; ++k) {
    store_engine_file_name(m, m.FileNames(k - 1));
    engine::setnew_fname(&k, m.EngineFileName.data());
  }
}

}  // namespace

void AddOneFile_Click(Param1& w) {
  Module1& m = w.store();
  if (m.NumPoints >= kPointLimit) {
    report_table_full();
    return;
  }
  if (m.NumDataSets >= m.MaximumDS || m.NumDataSets >= kMaxSets) return;  // the item is disabled then
  const std::optional<QString> chosen = ask_for_data_file(w);
  if (!chosen || chosen->trimmed().isEmpty()) {
    back_to_work_dir(m);
    return;
  }
  const std::optional<QString> path = acceptable_path(*chosen);
  if (!path || !store_engine_file_name(m, *path)) {
    back_to_work_dir(m);
    return;
  }

  // The refill below shows what the engine holds; it must hold each active
  // set's own values first (the new set's position is the last one).
  if (take_active_rows_into_slots(m, w.cells()))
    engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());

  // Read first, then register the set with its grid row and menu items in
  // one go: nothing is counted that is not shown.
  const int32_t first = m.NumPoints;
  m.ReadSetNumber = m.NumDataSets + 1;
  engine::getdatar(m.AllPoints.data(), m.FitPointSet.data(), &m.NumPoints, &m.ReadSetNumber,
                   m.EngineFileName.data());
  register_added_set(m, first, *path);
  if (m.NumPoints >= kPointLimit) report_table_filled();
  w.add_grid_row();
  MainMenus& menus = w.menus();
  menus.fill_data_set_items(m, m.NumDataSets);
  menus.apply_data_set_rules(m.NumDataSets, m.MaximumDS);

  // The engine logs the factors of the sets active so far; the rebuild
  // below sends them with the new set's.
  engine::put_scfactors(m.SpeedFactorAct.data(), m.ConcFactorAct.data());
  w.VScroll1()->setValue(0);
  reset_limits_if_set(m, &w);

  SetupActiveData();
  // The new row shows what the engine holds in the slots of its active
  // position; the read sends the table back as it stands.
  w.Setup_paramtbl();
  w.Read_paramtbl();
  relayout_grid(w);
  focus_first_fit_box(w);

  log_to_fit_log({QStringLiteral("  "), QStringLiteral(" ADDED FILE :: ") + *path});
  log_to_output_file({QString(), QStringLiteral("Added New File: ") + *path, QString()});
  back_to_work_dir(m);
  w.NeedToFit();
}

void shift_grid_rows_up(GridCells& cells, int r, int count, int columns) {
  for (int p = 0; p < columns; ++p)
    for (int s = r; s < count; ++s) {
      const int to = cells.cell(s, p);
      const int from = cells.cell(s + 1, p);
      QCheckBox* fit_to = cells.fit_box(to);
      QCheckBox* fit_from = cells.fit_box(from);
      QLineEdit* value_to = cells.value_box(to);
      QLineEdit* value_from = cells.value_box(from);
      if (!fit_to || !fit_from || !value_to || !value_from) continue;
      fit_to->setChecked(fit_from->isChecked());
      fit_to->setEnabled(fit_from->isEnabled());
      value_to->setText(value_from->text());
      value_to->setEnabled(value_from->isEnabled());
    }
}

void RemChoice_Click(Param1& w, int s) {
  Module1& m = w.store();
  if (s < 1 || s > m.NumDataSets) return;
  if (const QString refusal = removal_refusal(m, s); !refusal.isEmpty()) {
    desktop::exclamation(refusal, QStringLiteral("Remove File"), &w);
    return;
  }
  reset_scroll_bars(w);
  const QString path = m.FileNames(s - 1).trimmed();
  log_to_fit_log({QStringLiteral("  "), QStringLiteral(" REMOVED FILE :: ") + path});
  log_to_output_file({QString(), QStringLiteral("Removed File: ") + path, QString()});

  take_active_rows_into_slots(m, w.cells());
  const int count = m.NumDataSets;
  shift_grid_rows_up(w.cells(), s, count, m.ParamsPerDS);
  remove_set_from_tables(m, s);
  tell_engine_file_names(m);

  w.remove_last_grid_row();
  MainMenus& menus = w.menus();
  menus.fill_data_set_items(m, m.NumDataSets);
  menus.apply_data_set_rules(m.NumDataSets, m.MaximumDS);

  SetupActiveData();
  // No parameter stays marked for fitting: the engine's choice of common
  // constants is made anew and the moved slots go back to it.
  m.ParamFit.fill(0);
  engine::select_k(m.CommonK.data());
  engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());

  show_active_flags(w);
  relayout_grid(w);
  focus_first_fit_box(w);
  w.Setup_paramtbl();
  w.Hide_params();
  w.NeedToFit();
}

}  // namespace tolv::front
