/*
 * Runs the fit's option dialogs and carries an accepted choice into the store, the engine and, for
 * the common Ks, the parameter table. The menu commands hold a DialogFrame around the modal run;
 * run_units_dialog and run_factor_dialog make none themselves and leave that to their caller. A
 * rejected dialog leads to no engine call and no rebuild.
 */
#include "main/fit_option_commands.h"

#include <array>

#include <QDialog>

#include "common/active_data_build.h"
#include "common/analysis_events.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "main/dialogs/fit_param.h"
#include "main/dialogs/new_common_ks.h"
#include "main/dialogs/new_sc_fac.h"
#include "main/dialogs/setunits.h"
#include "common/engine_library.h"
#include "common/command_context.h"
#include "common/param_table.h"
#include "yields.h"

namespace tolv::front {

void SelectConv_Click(CommandContext& c) {
  Module1& m = c.store;
  DialogFrame frame;
  FitParam dialog(ConvergenceOptions{m.ConfidenceLevel, m.DeltaVariance, m.ErrorStatsMode}, &c.window);
  place_over_main_window(dialog, c.window);
  if (run_modal(dialog) != QDialog::Accepted) return;
  const ConvergenceOptions chosen = dialog.chosen();
  m.ConfidenceLevel = chosen.confidence_level;
  m.DeltaVariance = chosen.delta_variance;
  m.ErrorStatsMode = chosen.error_stats_mode;
  // The two numbers go with the next fit; the statistic is the engine's own.
  engine::set_istat(&m.ErrorStatsMode);
}

void run_units_dialog(CommandContext& c) {
  Module1& m = c.store;
  setunits dialog(&c.window);
  place_over_main_window(dialog, c.window);
  desktop::do_events(50);
  if (run_modal(dialog) != QDialog::Accepted) return;
  // The engine takes its argument by pointer, so the choice needs a variable of its own.
  int32_t units = dialog.units();
  engine::set_units(&units);
  m.UnitsLabel = setunits::units_label(units);
}

bool run_factor_dialog(CommandContext& c, bool for_first_fit) {
  Module1& m = c.store;
  NewSCFac dialog(m, &c.window);
  if (for_first_fit) desktop::do_events(50);
  // An OK that leaves the factors as they were counts as no change: nothing is announced and the
  // active data are not rebuilt.
  if (run_modal(dialog) != QDialog::Accepted || !dialog.factors_changed()) return false;
  announce_points_changed();
  announce_factors_changed();
  // The active data still hold the old factors at this point and have to be built again before the
  // next fit.
  SetupActiveData();
  return true;
}

void ChSCFact_Click(CommandContext& c) {
  DialogFrame frame;
  run_factor_dialog(c, false);
}

// flags[0] stands for CommonK(2) and flags[9] for CommonK(11). An unchanged choice returns true
// before the table is read, which also leaves the fit flags alone.
bool apply_common_k_choice(CommandContext& c, const int (&flags)[10]) {
  Module1& m = c.store;
  bool changed = false;
  for (int r = 0; r < 10; ++r)
    if (m.CommonK(r + 2) != flags[r]) changed = true;
  if (!changed) return true;

  // The grid is read under the old choice, before the columns change shape.
  if (c.table.read() != 0) return false;
  for (int r = 0; r < 10; ++r) m.CommonK(r + 2) = flags[r];
  // No fit flag survives a new choice, in whichever slot it was set.
  for (int slot = 0; slot < kParamSlots; ++slot) m.ParamFit(slot) = 0;
  // Both calls pass the store's own arrays, so they must follow the updates above; the refill then
  // shows the new state.
  engine::select_k(m.CommonK.data());
  engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
  c.table.refill();
  c.table.hide_unused();
  return true;
}

void SelectKs_Click(CommandContext& c) {
  Module1& m = c.store;
  DialogFrame frame;
  std::array<int, NewCommonKs::kRows> current{};
  for (int r = 0; r < NewCommonKs::kRows; ++r) current[static_cast<std::size_t>(r)] = m.CommonK(r + 2);
  NewCommonKs dialog(current, m.ParamsPerDS, &c.window);
  place_over_main_window(dialog, c.window);
  if (run_modal(dialog) == QDialog::Accepted) {
    const std::array<int, NewCommonKs::kRows> chosen = dialog.chosen();
    int flags[10];
    for (int r = 0; r < 10; ++r) flags[r] = chosen[static_cast<std::size_t>(r)];
    apply_common_k_choice(c, flags);
  }
  desktop::do_events(50);
  frame.restore();
}

}  // namespace tolv::front
