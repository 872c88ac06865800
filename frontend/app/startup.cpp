/*
 * Carries the program from launch to the open file chooser. Main runs the steps in a fixed order
 * and returns false when the lock is refused or no output file is created. Defaults go into the
 * store and the plot, saved-set and editor states first, the settings file then overrides some of
 * them, and the parameter names are built from the result. The title and revision must be in the
 * store before GetOutfileName writes them at the head of the output file.
 */
#include "app/startup.h"

#include <cmath>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "app/command_wiring.h"
#include "common/data_store.h"
#include "common/default_places.h"
#include "common/number_locale.h"
#include "common/pattern_format.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "datasets/editor_state.h"
#include "session/saved_sets_state.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "app/file_chooser.h"
#include "common/loading.h"
#include "plots/plot_state.h"
#include "printers.h"
#include "app/settings.h"
#include "single_instance.h"
#include "app/splash_window.h"
#include "twips.h"
#include "yields.h"

namespace tolv::front {

namespace {

constexpr int kParamNameLength = 10;
constexpr int kPlaceholderLabels = 12;

QString padded(int v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

}  // namespace

QString revision_text(int major, int minor, int revision) {
  return QString::number(major) + u'.' + padded(minor, 2) + u'.' + padded(revision, 4);
}

// Must run before ReadIniSettings, which keeps the value found here for a setting that is out of
// bounds.
void set_builtin_defaults(Module1& m, QSize screen) {
  PlotState& plot = the_plot_state();
  SavedSetsState& saved = the_saved_sets();
  EditorState& editor = the_editor_state();
  // With limits of -1e31 and 1e31, cut_by_limits drops no point of ordinary size, so the data
  // ranges alone decide until the limits are changed.
  m.LowerLimit = -1e31;
  m.ConfidenceLevel = 95;
  m.DeltaVariance = 1e-6;
  m.UpperLimit = 1e31;
  m.ErrorStatsMode = 2;
  m.FitInitDone = 0;
  m.OkToPlot = 0;
  plot.ScaleConcPlot = 0;
  plot.ScaleDevPlot = 0;
  plot.CorrectOffsets = -1;
  plot.PlotitLoaded = 0;
  saved.LastSavedSet = -1;
  m.Zero = 0;
  m.One = 1;
  saved.RestoreMode = 0;
  m.FactorsChanged = -1;
  plot.DiscardPlotFiles = -1;
  plot.MomPlotBusy = 0;
  plot.ConPlotDS = 1;
  plot.PlotZeroLine = 0;
  plot.PlotMolWeights = 0;
  plot.SigmaToMWFactor = 1.0;
  plot.MomentsDone = 0;
  plot.ConcMomentsDone = 0;
  plot.PlotShowXY = -1;
  editor.EditShowXY = -1;
  m.UnitsLabel = QStringLiteral(" ");
  m.FontName = QStringLiteral("MS Sans Serif");
  m.FontSize = 10;
  m.FontBold = m.FontItalic = m.FontUnderline = m.FontStrike = 0;
  const WindowPlace main = default_main_window_place(screen);
  m.ParamWindowTop = main.Top;
  m.ParamWindowLeft = main.Left;
  m.ParamWindowHeight = main.Height;
  m.ParamWindowWidth = main.Width;
  const WindowPlace fit = default_fit_log_place(screen);
  m.FitWindowTop = fit.Top;
  m.FitWindowLeft = fit.Left;
  m.FitWindowHeight = fit.Height;
  m.FitWindowWidth = fit.Width;
  m.ParamsPerDS = 6;
  m.GeneralParams = 6;
  m.MaximumDS = 15;
  // These captions give BuildParamNames something to show for a row whose caption the settings do
  // not supply.
  for (int i = 0; i < kPlaceholderLabels; ++i) {
    m.DSLabel(i) = QStringLiteral("DSLabel") + format_hash0(i);
    m.GenLabel(i) = QStringLiteral("GenLabel") + format_hash0(i);
  }
}

// Takes sizes and captions from the store, so it runs after the settings are read. Each loop stops
// at the smaller of the settings' size and the engine's size, which keeps the slots inside the
// engine's layout. The cut to 10 characters comes after the position is added: "Background(3)"
// becomes "Background".
void BuildParamNames(Module1& m) {
  // Names follow the slots of the engine's layout (param_layout.h), the only
  // layout the program uses.
  for (int p = 0; p < m.ParamsPerDS && p < kEngineRowsPerSet; ++p)
    for (int j = 0; j < m.MaximumDS && j < kEngineSetStride; ++j)
      m.ParamNames(set_param_slot(p, j + 1)) =
          (m.DSLabel(p).trimmed() + u'(' + format_hash(j + 1) + u')').left(kParamNameLength);
  for (int g = 0; g < m.GeneralParams && g < kEngineGeneralParams; ++g)
    m.ParamNames(general_param_slot(g)) = m.GenLabel(g).trimmed().left(kParamNameLength);
}

// The comparison is exact apart from case: "f" counts, while "F" with a blank or a further
// argument does not.
bool is_full_output_switch(const QString& command_line) {
  return command_line.toUpper() == QStringLiteral("F");
}

QString ReadDefaultPrinterName() {
  QString name = desktop::installed_printers().default_name;
  // A name handed over with its terminator loses it (and a second one).
  for (int i = 0; i < 2 && name.endsWith(QChar(u'\0')); ++i) name.chop(1);
  return name;
}

bool GetOutfileName() {
  Module1& m = the_store();
  const desktop::FileDialogRequest request =
      save_request(QStringLiteral("Output File Name"), QStringLiteral("Output File | *.*"));
  const ProtectedRefusal refusal{QStringLiteral("Output File Error"), QStringLiteral("Please Use Another Name.")};
  std::optional<QString> chosen;
  // Only a cancel or an accepted name leaves this loop; a refused name brings the dialog back.
  for (;;) {
    chosen = desktop::file_dialog(request);
    if (!chosen) return false;  // cancel ends the program silently
    if (!usable_file_name(*chosen)) continue;
    // A FIFO would hold the program in the open for ever, waiting for a
    // reader; a device or a folder is no output file either.
    if (const QString refused = not_a_file_text(*chosen, refusal); !refused.isEmpty()) {
      desktop::exclamation(refused, refusal.title);
      continue;
    }
    break;
  }
  // The name is stored before the write is tried, so it stays in the store even when the write
  // fails and the start ends.
  m.OutFileName = *chosen;
  m.OutFileTitle = QFileInfo(*chosen).fileName();

  const QByteArray head = (fixed_text(m.ProgramTitle, 16) + u'\n' + QStringLiteral("Current Revision V") +
                           m.RevisionText + u'\n')
                              .toLocal8Bit();
  if (!write_whole_file(m.OutFileName, head).written()) {
    desktop::exclamation(QStringLiteral("Error in GetOutfileName!  Program Ending!"),
                         QStringLiteral("Output File Error"));
    return false;
  }
  return true;
}

void read_start_settings(Module1& m, const QDateTime& now) {
  InitPlotColors();
  const QSize screen = desktop::screen_size_twips();
  set_builtin_defaults(m, screen);
  // On false the defaults set above stay in force, and the start goes on with them after the
  // message.
  if (!ReadIniSettings(m, settings_file_path(), screen, now, desktop::available_area_twips()))
    refuse_unreadable_settings(settings_file_path());
}

bool Main(const StartupOptions& options, desktop::SingleInstanceLock& lock) {
  use_point_as_decimal_separator();
  install_program_wiring();
  Module1& m = the_store();
  m.ProgramTitle = fixed_text(QStringLiteral("Tolvane V1.08"), 16);
  // The lock comes before the settings are read and the output file is created, so a second copy
  // ends without changing either.
  if (!lock.acquire()) {
    desktop::exclamation(QStringLiteral("Cannot Run Multiple Copies of Program!"),
                         QStringLiteral("Previous Instance"));
    return false;
  }
  // Version 1, 8, 0 gives "1.08.0000".
  m.RevisionText = revision_text(kVersionMajor, kVersionMinor, kVersionRevision);

  if (desktop::installed_printers().names.isEmpty()) {
    m.PrintersPresent = 0;
  } else {
    m.PrintersPresent = -1;
    m.DefaultPrinterName = ReadDefaultPrinterName();
  }
  m.FullOutputSwitch = is_full_output_switch(options.command_line);

  read_start_settings(m, QDateTime::currentDateTime());

  // The engine's layout, whatever the settings' sizes (param_layout.h).
  m.FirstGeneralParam = kFirstGeneralSlot;
  // Follows read_start_settings because the names use the captions and sizes read there.
  BuildParamNames(m);

  // The first engine call loads the library.
  engine::set_istat(&m.ErrorStatsMode);

  {
    // The block destroys the start-up window before the engine analysis starts and the file dialog
    // opens. The message passes come before the wait so that the window can be drawn.
    Splash1 splash;
    splash.show();
    desktop::do_events(options.splash_yields);
    desktop::sleep_ms(options.splash_ms);
  }

  start_engine_analysis(m);

  if (!GetOutfileName()) return false;

  desktop::do_events(options.splash_yields);
  show_file_chooser();
  return true;
}

}  // namespace tolv::front
