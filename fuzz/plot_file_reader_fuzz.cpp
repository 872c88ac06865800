// The plot window's plot-file reader over any content: every table index
// stays in bounds, the point count is the number of points read (at most the
// tables' 128000), every point read is a finite number, and a file whose
// titles or count cannot be read leaves the plot before it as it was.
// Input: a byte that says whether a plot is already shown, then the file's
// content.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QStringList>
#include <QtGlobal>

#include "fuzz_input.h"
#include "plots/plot_file_reader.h"
#include "plots/plot_tables.h"

namespace {

using namespace tolv::front;

// A table index out of range is reported as a critical message and lands on
// a spare element: here it is a fault.
void abort_on_critical(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::abort();
}

// The plot before the file, when the input asks for one.
void show_earlier_plot(PlotTables& t) {
  t.PlotHeaderLine1 = " earlier";
  t.PlotTitle = QStringLiteral("earlier");
  t.PlotSubtitle = QStringLiteral("s");
  t.PlotXTitle = QStringLiteral("x");
  t.PlotYTitle = QStringLiteral("y");
  t.PlotNumPoints = 3;
  t.PlotLoaded = -1;
}

void clear(PlotTables& t) {
  t.PlotHeaderLine1.clear();
  t.PlotTitle.clear();
  t.PlotSubtitle.clear();
  t.PlotXTitle.clear();
  t.PlotYTitle.clear();
  t.PlotNumPoints = 0;
  t.PlotLoaded = 0;
}

// What a read that fails must leave as it was.
struct Shown {
  QByteArray header;
  QStringList titles;
  int32_t points = 0;
  int16_t loaded = 0;
  bool operator==(const Shown&) const = default;
};

Shown shown(const PlotTables& t) {
  return {t.PlotHeaderLine1, {t.PlotTitle, t.PlotSubtitle, t.PlotXTitle, t.PlotYTitle}, t.PlotNumPoints, t.PlotLoaded};
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qInstallMessageHandler(abort_on_critical);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One set of tables for the run, as in the program: 1.3 MB is too much to
  // make afresh for every input.
  static PlotTables& t = the_plot_tables();
  tolv::fuzz::Input in(data, size);
  if (in.byte() & 1)
    show_earlier_plot(t);
  else
    clear(t);
  const Shown before = shown(t);

  const std::string_view rest = in.rest();
  const QByteArray text(rest.data(), static_cast<qsizetype>(rest.size()));
  int last_percent = 0;
  const PlotFileRead r = read_plot_text(text, t, [&](int percent) {
    check(percent > last_percent && percent <= 100);
    last_percent = percent;
  });

  switch (r.status) {
    case PlotFileRead::Unreadable:
      check(r.read == 0 && shown(t) == before);
      break;
    case PlotFileRead::NoData:
      check(r.read == 0 && t.PlotNumPoints == 0 && t.PlotLoaded == 0);
      break;
    case PlotFileRead::Read:
      check(r.read >= 1 && t.PlotLoaded == -1);
      break;
  }
  check(r.read >= 0 && r.read <= kPlotEntries && r.read <= std::max(r.declared, 0));
  if (r.status != PlotFileRead::Unreadable) check(t.PlotNumPoints == r.read);
  for (int i = 1; i <= r.read; ++i) check(std::isfinite(t.PlotX(i)) && std::isfinite(t.PlotY(i)));
  // What the window does next with the tables.
  FindPlotLimits(t);
  check(plot_read_problem(r, QStringLiteral("plot.dat")).isEmpty() ==
        (r.status == PlotFileRead::Read && !r.truncated() && !r.over_capacity()));
  return 0;
}
