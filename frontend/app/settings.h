// The settings file "Tolvane.ini" in the settings folder: the main window's
// font, the places of the main window and the fit-log window and the plot
// palette with each data set's colour, kept between runs; the model sizes and
// parameter captions of the installation, read and never written; and the
// date and time of each start.
//
// Every value read is checked against the table or variable it fills; a value
// outside it keeps the built-in default, so a damaged file cannot put the
// program's tables out of step with the engine's.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QSize>
#include <QString>

#include "common/window_place.h"

namespace tolv::front {

struct Module1;

inline constexpr const char* kSettingsFileName = "Tolvane.ini";

// The settings file's path in the settings folder.
QString settings_file_path();

// The built-in palette, the defaults of the colour keys; each data set n
// gets colour index n mod 10.
void InitPlotColors();

// Reads the settings at start: writes [LastAccess] Date and Time (NOW) first,
// which creates the file when it is missing, then reads the font, the window
// places (pulled onto a screen of SCREEN twips, then moved inside AVAILABLE,
// the part of it that windows may use; empty for the whole screen), the model
// sizes and captions, and the colours.  False, with nothing read or written,
// when the file exists but cannot be read.
bool ReadIniSettings(Module1& m, const QString& file, QSize screen, const QDateTime& now,
                     const QRect& available = QRect());

// The font of the main window as the writer stores it.
struct FontSettings {
  QString name;
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
};

// Writes at exit, in this order: [Font], [ParamWindow], [FitWindow], then the
// palette and each data set's colour index from the plot state.  Other keys
// stay as they are.  All of them go into the file in one write: false when
// it failed, and the file then holds what it held before.
bool WriteIniSettings(const FontSettings& font, const WindowPlace& param_window,
                      const WindowPlace& fit_window, const QString& file);

// The messages for a settings file that cannot be read at start and for
// settings that could not be saved at exit.
void refuse_unreadable_settings(const QString& file);
void report_settings_not_saved(const QString& file);

// Bounds of the model sizes: the engine's tables hold 50 data sets, 6 rows per
// data set and 6 general parameters.
inline constexpr int kMaxRowsPerSet = 6;
inline constexpr int kMaxGeneralParams = 6;

}  // namespace tolv::front
