#include "main/fit_command.h"

#include <cstdio>

#include <QApplication>

#include "common/analysis_events.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "common/fit_log_pump.h"
#include "dialogs.h"
#include "main/dialogs/errstats.h"
#include "common/engine_library.h"
#include "common/fit_log_window.h"
#include "common/output_file_failure.h"
#include "main/fit_option_commands.h"
#include "common/command_context.h"
#include "common/param_table.h"
#include "yields.h"

namespace tolv::front {

namespace {

void add_log_line(const QString& text) {
  if (Fitting* log = fit_log()) log->add_line(text);
}

void bring_to_front(QWidget* w) {
  if (!w) return;
  w->raise();
  w->activateWindow();
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. held_ lets
// release() be called early and again by the destructor without popping another owner's cursor,
// and the destructor covers the early return.
class WaitPointer {
 public:
  WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { release(); }
  void release() {
    if (held_) QApplication::restoreOverrideCursor();
    held_ = false;
  }

 private:
  bool held_ = true;
};

// 2.5 gives "2.5000E+00". Negative zero also equals 0.0 and is replaced, as it would otherwise
// print with a minus sign.
QString e_pattern(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.4E", v == 0.0 ? 0.0 : v);
  return QString::fromLatin1(buf);
}

// The units and factor dialogs and the reference positions, before the
// first fit only.
void first_fit_setup(CommandContext& c) {
  Module1& m = c.store;
  {
    DialogFrame frame;
    run_units_dialog(c);
    run_factor_dialog(c, true);
  }
  engine::check_init();
  m.FitInitDone = -1;
}

// A fit of no points would only bring back the engine's start values into
// the table, after the first fit's dialogs and a matrix error at best.
bool refuse_fit_without_data(CommandContext& c) {
  const Module1& m = c.store;
  if (m.NumActiveSets > 0 && m.NumFitPoints > 0) return false;
  desktop::exclamation(
      m.NumActiveSets == 0
          ? QStringLiteral("NO Data to Fit!  No Data Set Is Loaded; Add One With File > Add File.")
          : QStringLiteral("NO Data to Fit!  The Active Data Sets Have No Points Within Their "
                           "Data Ranges and the Global Conc. Limits."),
      QStringLiteral("Data Error"), &c.window);
  return true;
}

// Clears the fit log for a new fit.  A report that the output file failed
// since the last fit is not wiped with it: it comes right after the first
// line, and the fit keeps it.  Returns whether there was such a report.
bool start_fit_log(const Module1& m) {
  const QString report = take_output_file_report(m.OutFileName);
  if (Fitting* log = fit_log()) log->clear();
  add_log_line(QStringLiteral(" OUTPUT FILE :: ") + m.OutFileName.trimmed());
  if (report.isEmpty()) return false;
  add_log_line(report);
  return true;
}

int ask_error_statistics(CommandContext& c) {
  Errstats dialog(&c.window);
  place_over_main_window(dialog, c.window);
  QWidget* log = fit_log();
  if (log) log->setEnabled(false);
  desktop::do_events(50);
  run_modal(dialog);
  if (log) log->setEnabled(true);
  return dialog.answer();
}

}  // namespace

QString factor_line(const Module1& m, int a) {
  return QStringLiteral(" %1 ").arg(a, 2, 10, QLatin1Char('0')) + e_pattern(m.SpeedFactorAct(a - 1)) +
         QStringLiteral("  ") + e_pattern(m.ConcFactorAct(a - 1)) + QStringLiteral("  ");
}

void FitIt_Click(CommandContext& c) {
  Module1& m = c.store;
  if (refuse_fit_without_data(c)) return;
  if (!c.table.has_ticked_fit_box()) {
    desktop::exclamation(QStringLiteral("You MUST Fit At Least One Parameter"),
                         QStringLiteral("Parameter Error"), &c.window);
    return;
  }
  if (m.FitInitDone == 0) first_fit_setup(c);

  WaitPointer pointer;
  c.window.repaint();
  if (c.table.read() != 0) return;  // the table showed its own message

  const bool failed_before = start_fit_log(m);
  engine::setup_data(m.FitPoints.data(), m.FitPointSet.data(), &m.NumFitPoints,
                            &m.NumActiveSets, m.ActiveSetOrigin.data());
  if (m.FactorsChanged == -1) {
    add_log_line(QStringLiteral(" "));
    add_log_line(QStringLiteral(" I   SFactor     CFactor"));
    for (int a = 1; a <= m.NumActiveSets; ++a) add_log_line(factor_line(m, a));
    add_log_line(QStringLiteral(" "));
    m.FactorsChanged = 0;
  }
  bring_to_front(fit_log());
  pump_fit_log(2);

  int32_t status = 0;
  engine::setfit(&m.ConfidenceLevel, &m.DeltaVariance, &m.One, &m.One, &m.Zero, &status);

  bring_to_front(&c.window);
  pointer.release();
  pump_fit_log(4);

  if (status == 0) {
    {
      DialogFrame frame;
      m.FullErrorStats = static_cast<int16_t>(ask_error_statistics(c));
      QApplication::setOverrideCursor(Qt::WaitCursor);
      desktop::do_events(50);
    }
    bring_to_front(fit_log());
    int32_t* errbars = m.FullErrorStats == 1 ? &m.One : &m.Zero;
    engine::setfit(&m.ConfidenceLevel, &m.DeltaVariance, &m.One, &m.Zero, errbars, &status);
    pump_fit_log(2);
    QApplication::restoreOverrideCursor();
    engine::oktoplot(&m.OkToPlot);
  }

  c.table.refill();
  c.table.hide_unused();
  // The plots that need a fit follow the engine's permission when the fit
  // ran to its end; moments and species concentrations are computed anew.
  announce_fit_done(status == 0);

  // Reports made during the fit itself are in its log already.
  const bool failed_during = !take_output_file_report(m.OutFileName).isEmpty();
  if (failed_before || failed_during) tell_output_file_unwritable(m.OutFileName.trimmed(), &c.window);
}

}  // namespace tolv::front
