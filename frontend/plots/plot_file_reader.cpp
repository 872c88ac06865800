#include "plots/plot_file_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <QFile>

#include "plot_file_layout.h"
#include "regular_file.h"

namespace tolv::front {

namespace {

// Walks the text record by record and, for the points, number by number.
class PlotText {
 public:
  explicit PlotText(const QByteArray& text) : p_(text.constData()), end_(p_ + text.size()) {}

  // The next record without its line end (CR LF, LF or CR); nothing at the
  // end of the text.
  std::optional<QByteArray> record() {
    if (p_ >= end_) return std::nullopt;
    const char* start = p_;
    while (p_ < end_ && *p_ != '\r' && *p_ != '\n') ++p_;
    QByteArray line(start, static_cast<qsizetype>(p_ - start));
    if (p_ < end_ && *p_ == '\r') ++p_;
    if (p_ < end_ && *p_ == '\n') ++p_;
    return line;
  }

  // The next number; blanks, tabs, commas and line ends separate numbers.
  // Nothing at the end of the text or where the next item is not a number.
  std::optional<double> number() {
    while (p_ < end_ && is_separator(*p_)) ++p_;
    if (p_ >= end_) return std::nullopt;
    const char* start = p_;
    while (p_ < end_ && !is_separator(*p_)) ++p_;
    const char* first = start;
    if (*first == '+') ++first;  // from_chars takes no plus sign
    double v = 0;
    const auto [ptr, ec] = std::from_chars(first, p_, v, std::chars_format::general);
    if (ptr != p_) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return std::nullopt;
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
  }

 private:
  static bool is_separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

  const char* p_;
  const char* end_;
};

QString decoded(const QByteArray& bytes) { return QString::fromLocal8Bit(bytes); }

// Values beyond single precision are held at its largest value, as the engine
// holds them when it writes.
float single(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(v, -kMax, kMax));
}

int16_t code_of(double v) {
  const double r = std::round(v);
  return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

// Lets PROGRESS see the gauge move in steps of about a tenth of COUNT.
class GaugeSteps {
 public:
  GaugeSteps(int32_t count, const ReadProgress& progress)
      : step_(static_cast<int32_t>(std::lround(count / 10.0))), progress_(progress) {}
  void at(int32_t i) {
    if (!progress_ || step_ <= 0 || shown_ >= 100) return;
    if ((i / step_) * 10 > shown_) {
      // The step is rounded, so the last points may count past COUNT's
      // tenths: the gauge ends full, never beyond.
      shown_ = std::min(100, static_cast<int>(std::lround(static_cast<double>(i) / step_ * 10.0)));
      progress_(shown_);
    }
  }

 private:
  int32_t step_;
  int shown_ = 0;
  const ReadProgress& progress_;
};

}  // namespace

bool PlotFileRead::truncated() const {
  return status == Read && read < std::min(declared, kPlotEntries);
}

QString shown_title(const QByteArray& record1) {
  // Columns 2-78: the title; 79 and 80 are not shown.
  return decoded(record1.mid(1, 77)).trimmed();
}

QString shown_subtitle(const QByteArray& record2) {
  // The subtitle field (columns 2-80) and the stamp after it.  Split at the
  // stamp's column, so a subtitle that fills its field is shown whole and
  // once.
  const QString head = decoded(record2.left(plot_file::kStampColumn - 1)).trimmed();
  const QString rest = decoded(record2.mid(plot_file::kStampColumn - 1)).trimmed();
  if (rest.isEmpty()) return head;
  return head + QStringLiteral("  ::  ") + rest;
}

std::optional<QByteArray> plot_file_bytes(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  const files::FileContent content = files::read_regular_file(QFile::encodeName(path).constData(), files::kAnySize);
  if (content.status != files::OpenStatus::Opened) return std::nullopt;
  return QByteArray(content.bytes.data(), static_cast<qsizetype>(content.bytes.size()));
}

PlotFileRead read_plot_text(const QByteArray& text, PlotTables& t, const ReadProgress& progress) {
  PlotFileRead r;
  PlotText in(text);
  std::optional<QByteArray> records[plot_file::kTitleRecords];
  for (auto& rec : records) {
    rec = in.record();
    if (!rec) return r;
  }
  const std::optional<double> count = in.number();
  if (!count) return r;
  r.declared = static_cast<int32_t>(std::clamp(std::round(*count), -2147483648.0, 2147483647.0));

  t.PlotHeaderLine1 = *records[0];
  t.PlotTitle = shown_title(*records[0]);
  t.PlotSubtitle = shown_subtitle(*records[1]);
  t.PlotXTitle = decoded(*records[2]).trimmed();
  t.PlotYTitle = decoded(*records[3]).trimmed();

  if (r.declared < 1) {
    r.status = PlotFileRead::NoData;
    t.PlotLoaded = 0;
    t.PlotNumPoints = 0;
    return r;
  }

  const int32_t room = std::min(r.declared, kPlotEntries);
  GaugeSteps gauge(room, progress);
  int32_t i = 0;
  while (i < room) {
    gauge.at(i + 1);
    const std::optional<double> x = in.number();
    const std::optional<double> y = x ? in.number() : std::nullopt;
    const std::optional<double> z = y ? in.number() : std::nullopt;
    const std::optional<double> code = z ? in.number() : std::nullopt;
    if (!code) break;
    ++i;
    t.PlotX(i) = single(*x);
    t.PlotY(i) = single(*y);
    t.PlotCode(i) = code_of(*code);
  }
  r.read = i;
  t.PlotNumPoints = i;
  if (i == 0) {
    // A count without a single readable point holds no plot either.
    r.status = PlotFileRead::NoData;
    t.PlotLoaded = 0;
    return r;
  }
  r.status = PlotFileRead::Read;
  t.PlotLoaded = -1;
  return r;
}

QString plot_read_problem(const PlotFileRead& r, const QString& path) {
  switch (r.status) {
    case PlotFileRead::Unreadable:
      return QStringLiteral("The Plot File Could Not Be Read!\n\r") + path;
    case PlotFileRead::NoData:
      return QStringLiteral("The Current File Contained No Data!\n\r") + path;
    case PlotFileRead::Read:
      break;
  }
  if (r.truncated())
    return QStringLiteral("The Plot File Ended After %1 of Its %2 Points!\n\rThe plot shows the points read.\n\r")
               .arg(r.read)
               .arg(r.declared) +
           path;
  if (r.over_capacity())
    return QStringLiteral("The Plot File Holds %1 Points!\n\rOnly the first %2 are shown.\n\r")
               .arg(r.declared)
               .arg(kPlotEntries) +
           path;
  return {};
}

QString plot_window_caption(const QString& program_title, const QString& plot_file) {
  if (plot_file.size() < 21) return program_title + QStringLiteral(" [") + plot_file + QStringLiteral("]");
  return program_title + QStringLiteral(" [...") + plot_file.right(21) + QStringLiteral("]");
}

}  // namespace tolv::front
