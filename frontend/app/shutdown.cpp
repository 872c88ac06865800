/*
 * Asks before ending the program and saves what the next start reads back. After a yes,
 * unload_main_window calls write_exit_settings, which gathers the font and both window places for
 * one call of WriteIniSettings. The fit-log window is unloaded only after that, because its place
 * is read from the live window.
 */
#include "app/shutdown.h"

#include <QCoreApplication>
#include <QWidget>

#include "common/data_store.h"
#include "common/program_exit.h"
#include "common/window_place.h"
#include "dialogs.h"
#include "common/fit_log_window.h"
#include "app/settings.h"

namespace tolv::front {

namespace {

// A minimised or maximised window is returned to its normal state and hidden,
// so the place written is its normal one.
WindowPlace normal_place(QWidget* w) {
  if (w->isMinimized() || w->isMaximized()) {
    w->showNormal();
    w->hide();
  }
  return place_of(w);
}

FontSettings font_of(const QWidget* w) {
  const QFont f = w->font();
  // pointSizeF is -1 for a font sized in pixels, so 10 points is stored then.
  return FontSettings{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 10.0, f.bold(),
                      f.italic(),  f.underline(), f.strikeOut()};
}

}  // namespace

void write_exit_settings(QWidget* param1) {
  Module1& m = the_store();
  const FontSettings font = font_of(param1);
  const WindowPlace main_place = normal_place(param1);
  // The place held in the store is written when there is no fit-log window; a live window
  // overrides it.
  WindowPlace fit_place{m.FitWindowTop, m.FitWindowLeft, m.FitWindowHeight, m.FitWindowWidth};
  if (Fitting* w = fit_log()) fit_place = normal_place(w);
  if (!WriteIniSettings(font, main_place, fit_place, settings_file_path()))
    report_settings_not_saved(settings_file_path());
}

bool unload_main_window(QWidget* param1) {
  const desktop::MsgAnswer answer = desktop::message_box(
      {QStringLiteral("Exit Program?"), QCoreApplication::applicationName(),
       desktop::MsgIcon::Question, desktop::MsgButtons::YesNo},
      param1);
  if (answer != desktop::MsgAnswer::Yes) return false;

  close_windows_for_exit();
  write_exit_settings(param1);
  unload_fit_log();
  QCoreApplication::exit(0);
  return true;
}

}  // namespace tolv::front
