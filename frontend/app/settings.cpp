#include "app/settings.h"

#include <cmath>
#include <limits>

#include "common/data_store.h"
#include "dialogs.h"
#include "plots/plot_palette.h"
#include "plots/plot_state.h"
#include "private_profile.h"
#include "settings_folder.h"

namespace tolv::front {

namespace {

constexpr int kFontNameBuffer = 36;
constexpr int kCaptionBuffer = 12;
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 200;

std::string bytes(const QString& s) { return s.toLocal8Bit().toStdString(); }
QString text(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

// The settings as the file holds them, read once for all the keys.
class Profile {
 public:
  explicit Profile(desktop::ProfileDocument document) : document_(std::move(document)) {}

  // The key's value when it lies in LO..HI; else the current value stays.
  template <typename T>
  void read_int(const char* section, const char* key, T& var, long long lo, long long hi) const {
    const int32_t v = document_.integer(section, key, static_cast<int32_t>(var));
    if (v >= lo && v <= hi) var = static_cast<T>(v);
  }

  QString read_text(const char* section, const std::string& key, const QString& def,
                    int buffer) const {
    return text(document_.text(section, key, bytes(def), static_cast<std::size_t>(buffer)));
  }

 private:
  desktop::ProfileDocument document_;
};

// The date and time of this start in [LastAccess]; the time is not tried
// once the date could not be written.
void write_start_time(const std::string& file, const QDateTime& now) {
  if (desktop::WritePrivateProfileString("LastAccess", "Date", bytes(now.toString(QStringLiteral("MM-dd-yyyy"))),
                                         file))
    desktop::WritePrivateProfileString("LastAccess", "Time", bytes(now.toString(QStringLiteral("hh:mm:ss"))), file);
}

constexpr long long kInt16Min = std::numeric_limits<int16_t>::min();
constexpr long long kInt16Max = std::numeric_limits<int16_t>::max();
constexpr long long kInt32Min = std::numeric_limits<int32_t>::min();
constexpr long long kInt32Max = std::numeric_limits<int32_t>::max();

void read_place(const Profile& p, const char* section, int32_t& top, int32_t& left,
                int32_t& height, int32_t& width) {
  p.read_int(section, "Top", top, kInt32Min, kInt32Max);
  p.read_int(section, "Left", left, kInt32Min, kInt32Max);
  // A window needs a size; none or a negative one keeps the default.
  p.read_int(section, "Height", height, 1, kInt32Max);
  p.read_int(section, "Width", width, 1, kInt32Max);
}

// The clamps keep a window reaching onto the screen; a window that still
// reaches past the area windows may use (below the screen's edge, under a
// panel) is then moved wholly into it, so that its frame and scroll bars can
// be reached.
void clamp_place(int32_t& top, int32_t& left, int32_t& height, int32_t& width, QSize screen,
                 const QRect& available) {
  WindowPlace place{top, left, height, width};
  clamp_to_screen(place, screen);
  keep_inside(place, available.isEmpty() ? QRect(QPoint(0, 0), screen) : available);
  top = place.Top;
  left = place.Left;
  height = place.Height;
  width = place.Width;
}

QString two_digits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A caption: what fits the 12-character buffer (11 characters and its
// terminator), padded with blanks; NULs become blanks.
QString read_caption(const Profile& p, const QString& key, const QString& current) {
  QString caption = p.read_text("FittingModelGeneric-2", bytes(key), current.trimmed(), kCaptionBuffer);
  caption.replace(QChar(u'\0'), QChar(u' '));
  return fixed_text(caption, kCaptionBuffer);
}

}  // namespace

QString settings_file_path() {
  return desktop::settings_file(QString::fromLatin1(kSettingsFileName));
}

void InitPlotColors() {
  PlotState& plot = the_plot_state();
  static constexpr int kBuiltin[kPaletteSize][3] = {
      {0, 0, 0},   {255, 0, 0},     {0, 255, 0}, {0, 0, 255},   {255, 255, 0},
      {128, 128, 128}, {0, 0, 192}, {0, 128, 0}, {0, 255, 255}, {255, 128, 0}};
  for (int k = 1; k <= kPaletteSize; ++k) {
    const auto& c = kBuiltin[k - 1];
    plot.PlotColor(k) = color_value(c[0], c[1], c[2]);
  }
  plot.PlotColor(0) = plot.PlotColor(10);
  for (int k = 1; k <= kPaletteSize; ++k) {
    const int32_t v = plot.PlotColor(k);
    plot.PalRed(k) = static_cast<int16_t>(v % 256);
    plot.PalGreen(k) = static_cast<int16_t>((v / 256) % 256);
    plot.PalBlue(k) = static_cast<int16_t>((v / 65536) % 256);
    plot.DefRed(k) = plot.PalRed(k);
    plot.DefGreen(k) = plot.PalGreen(k);
    plot.DefBlue(k) = plot.PalBlue(k);
  }
  for (int n = 1; n <= kMaxSets; ++n) plot.SetColorIndex(n) = static_cast<int16_t>(n % 10);
}

bool ReadIniSettings(Module1& m, const QString& file, QSize screen, const QDateTime& now,
                     const QRect& available) {
  const std::string path = bytes(file);
  // A file that is there but cannot be read gives the built-in settings and
  // is left as it is (no write touches it).
  if (desktop::profile_state(path) == desktop::ProfileState::Unreadable) return false;

  // The date of this start goes in before anything is read.
  write_start_time(path, now);
  const Profile p(desktop::load_profile(path).document);

  const QString font = p.read_text("Font", "FontName", m.FontName, kFontNameBuffer);
  if (!font.trimmed().isEmpty()) m.FontName = font;
  p.read_int("Font", "FontSize", m.FontSize, kMinFontSize, kMaxFontSize);
  p.read_int("Font", "FontBold", m.FontBold, kInt16Min, kInt16Max);
  p.read_int("Font", "FontItalic", m.FontItalic, kInt16Min, kInt16Max);
  p.read_int("Font", "FontUnderline", m.FontUnderline, kInt16Min, kInt16Max);
  p.read_int("Font", "FontStrike", m.FontStrike, kInt16Min, kInt16Max);

  read_place(p, "ParamWindow", m.ParamWindowTop, m.ParamWindowLeft, m.ParamWindowHeight,
             m.ParamWindowWidth);
  read_place(p, "FitWindow", m.FitWindowTop, m.FitWindowLeft, m.FitWindowHeight,
             m.FitWindowWidth);

  p.read_int("FittingModelGeneric-2", "MaximumDS", m.MaximumDS, 1, kMaxSets);
  p.read_int("FittingModelGeneric-2", "ParamsPerDS", m.ParamsPerDS, 1, kMaxRowsPerSet);
  p.read_int("FittingModelGeneric-2", "GeneralParams", m.GeneralParams, 1, kMaxGeneralParams);
  for (int row = 0; row < m.ParamsPerDS; ++row)
    m.DSLabel(row) = read_caption(p, QStringLiteral("DSLabel") + two_digits(row + 1), m.DSLabel(row));
  for (int g = 0; g < m.GeneralParams; ++g)
    m.GenLabel(g) = read_caption(p, QStringLiteral("GenLabel") + two_digits(g + 1), m.GenLabel(g));

  clamp_place(m.ParamWindowTop, m.ParamWindowLeft, m.ParamWindowHeight, m.ParamWindowWidth, screen,
              available);
  clamp_place(m.FitWindowTop, m.FitWindowLeft, m.FitWindowHeight, m.FitWindowWidth, screen,
              available);

  PlotState& plot = the_plot_state();
  for (int k = 1; k <= kPaletteSize; ++k) {
    plot.PalRed(k) = plot.DefRed(k);
    plot.PalGreen(k) = plot.DefGreen(k);
    plot.PalBlue(k) = plot.DefBlue(k);
    const std::string n = std::to_string(k);
    p.read_int("GenericPlotColors", ("RColor" + n).c_str(), plot.PalRed(k), 0, 255);
    p.read_int("GenericPlotColors", ("GColor" + n).c_str(), plot.PalGreen(k), 0, 255);
    p.read_int("GenericPlotColors", ("BColor" + n).c_str(), plot.PalBlue(k), 0, 255);
  }
  rebuild_palette(plot);

  for (int n = 1; n <= kMaxSets; ++n) {
    int32_t index = plot.SetColorIndex(n);
    // A negative index names no palette colour; it keeps the default.
    p.read_int("GenericPlotColors", ("Color" + std::to_string(n)).c_str(), index, 0, kInt32Max);
    plot.SetColorIndex(n) = static_cast<int16_t>(index % 10);
    plot.SavedColorIndex(n) = plot.SetColorIndex(n);
  }
  return true;
}

bool WriteIniSettings(const FontSettings& font, const WindowPlace& param_window,
                      const WindowPlace& fit_window, const QString& file) {
  // Every key goes into one text, written once: a failure leaves the file as
  // it was rather than with some keys new and others old.
  return desktop::WritePrivateProfileKeys(
      [&](desktop::ProfileDocument& doc) {
        bool ok = true;
        auto put = [&](const char* section, const std::string& key, const QString& value) {
          if (ok) ok = doc.set(section, key, bytes(value));
        };
        auto put_number = [&](const char* section, const std::string& key, long long value) {
          put(section, key, QString::number(value));
        };
        put("Font", "FontName", font.name);
        put_number("Font", "FontSize", std::lround(font.size + 0.49999));
        put_number("Font", "FontBold", font.bold ? 1 : 0);
        put_number("Font", "FontItalic", font.italic ? 1 : 0);
        put_number("Font", "FontUnderline", font.underline ? 1 : 0);
        put_number("Font", "FontStrike", font.strike ? 1 : 0);

        auto put_place = [&](const char* section, const WindowPlace& w) {
          put_number(section, "Top", w.Top);
          put_number(section, "Left", w.Left);
          put_number(section, "Height", w.Height);
          put_number(section, "Width", w.Width);
        };
        put_place("ParamWindow", param_window);
        put_place("FitWindow", fit_window);

        const PlotState& plot = the_plot_state();
        for (int k = 1; k <= kPaletteSize; ++k) {
          const std::string n = std::to_string(k);
          put_number("GenericPlotColors", "RColor" + n, plot.PalRed(k));
          put_number("GenericPlotColors", "GColor" + n, plot.PalGreen(k));
          put_number("GenericPlotColors", "BColor" + n, plot.PalBlue(k));
        }
        for (int n = 1; n <= kMaxSets; ++n)
          put_number("GenericPlotColors", "Color" + std::to_string(n), plot.SetColorIndex(n));
        return ok;
      },
      bytes(file));
}

void refuse_unreadable_settings(const QString& file) {
  desktop::exclamation(QStringLiteral("The settings file cannot be read:\n") + file +
                           QStringLiteral("\nThe built-in settings are used and the file is left as it is."),
                       QStringLiteral("Settings File Error"));
}

void report_settings_not_saved(const QString& file) {
  desktop::exclamation(QStringLiteral("The settings could not be saved in:\n") + file +
                           QStringLiteral("\nThe file keeps what it held before."),
                       QStringLiteral("Settings File Error"));
}

}  // namespace tolv::front
