// From the engine's plot file to the screen: the example scans fitted
// through the real engine, pc_plot writing the plot file, and the plot
// window reading, showing and disposing of it.  The picture is checked at
// the positions of the plot's own points, through the window's transform.
#include <QLineEdit>
#include <QtTest>

#include "test_param_fixture.h"
#include "main/dialogs/setunits.h"
#include "main/fit_command.h"
#include "front_test_main.h"
#include "plot_file_layout.h"
#include "plots/curve_style.h"
#include "plots/discard_mode.h"
#include "plots/plot_display.h"
#include "plots/plot_state.h"
#include "plots/plot_tables.h"
#include "plots/plot_window.h"
#include "app/settings.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

void press_ok(QDialog& d) {
  if (auto* units = qobject_cast<setunits*>(&d)) units->ok_button()->click();
}

// Fits the examples from start values near the run they were made from
// (NO to the error statistics, as preselected).
void fit_examples(LoadedAnalysis& a) {
  example_start(a);
  DialogScript script;
  script.on("setunits", press_ok);
  script.on("NewSCFac", example_factors);
  script.install();
  FitIt_Click(a.context());
  set_modal_hook(nullptr);
}

// The concentration plot of every active set with its fitted curves.
bool plot_concentrations() {
  return show_engine_plot([] {
    int32_t list[TOLV_PLOT_LIST] = {3, 1, 2, 3};
    engine::put_plotlist(list);
    int32_t kind = 1;
    int32_t ds = -1;
    engine::pc_plot(&kind, &ds);
    return true;
  });
}

QColor pixel_at(const Plotit& w, float x, float y) {
  const QPointF p = w.scale().to_pixels(w.axes().plot_x(x), w.axes().plot_y(y));
  return QColor(w.picture().pixel(qRound(p.x()), qRound(p.y())));
}

bool inside(const PlotAxes& a, float x, float y) {
  return a.AxisXMin < x && x < a.AxisXMax && a.AxisYMin < y && y < a.AxisYMax;
}

// Of the data points of curve N inside the axes, the share whose centre
// shows the curve's colour.
double share_in_colour(const Plotit& w, int n) {
  const PlotTables& t = the_plot_tables();
  int all = 0;
  int coloured = 0;
  for (int i = 1; i <= t.PlotNumPoints; ++i) {
    if (t.PlotCode(i) != n || !inside(w.axes(), t.PlotX(i), t.PlotY(i))) continue;
    ++all;
    if (pixel_at(w, t.PlotX(i), t.PlotY(i)) == curve_color(n)) ++coloured;
  }
  return all == 0 ? 0.0 : static_cast<double>(coloured) / all;
}

// Whether the picture is black at or next to data position (X, Y): a line
// one pixel wide passes within a pixel of its points.
bool black_near(const Plotit& w, float x, float y) {
  const QPointF p = w.scale().to_pixels(w.axes().plot_x(x), w.axes().plot_y(y));
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (QColor(w.picture().pixel(qRound(p.x()) + dx, qRound(p.y()) + dy)) == QColor(Qt::black)) return true;
  return false;
}

// Of the fitted curves' drawn points inside the axes, the share shown black.
double curve_share_black(const Plotit& w) {
  const PlotTables& t = the_plot_tables();
  int all = 0;
  int black = 0;
  for (int i = 1; i <= t.PlotNumPoints; ++i) {
    if (t.PlotCode(i) != tolv::plot_file::kCodeDraw || !inside(w.axes(), t.PlotX(i), t.PlotY(i))) continue;
    ++all;
    if (black_near(w, t.PlotX(i), t.PlotY(i))) ++black;
  }
  return all == 0 ? 0.0 : static_cast<double>(black) / all;
}

int count_code(int code) {
  const PlotTables& t = the_plot_tables();
  int n = 0;
  for (int i = 1; i <= t.PlotNumPoints; ++i) n += t.PlotCode(i) == code;
  return n;
}

}  // namespace

class PlotEngineTest : public QObject {
  Q_OBJECT
 private slots:
  void fitted_examples_are_plotted_and_disposed();
  void cleanup() { unload_plot_window(); }
};

void PlotEngineTest::fitted_examples_are_plotted_and_disposed() {
  LoadedAnalysis a(three_scans());
  InitPlotColors();  // the built-in palette, as the settings reader sets it
  QCOMPARE(curve_color(2), QColor(255, 0, 0));
  MessageLog messages;
  messages.install();
  fit_examples(a);
  QVERIFY(a.m().OkToPlot != 0);
  messages.shown.clear();

  // As the program starts: plot files are discarded after viewing.
  QCOMPARE(discard_plot_files_sent(), std::optional<bool>(true));
  QVERIFY(plot_concentrations());
  QVERIFY2(messages.shown.empty(), qPrintable(messages.texts().join('\n')));
  Plotit* w = plot_window_if_loaded();
  QVERIFY(w && w->isVisible());
  const PlotTables& t = the_plot_tables();
  QCOMPARE(t.PlotLoaded, int16_t(-1));
  QVERIFY(t.PlotTitle.startsWith(QStringLiteral("Outfile: ")));
  QVERIFY2(t.PlotSubtitle.startsWith(QStringLiteral("CONC vs XI (R^2/2) : All Data Sets  ::  ")),
           qPrintable(t.PlotSubtitle));
  QCOMPARE(t.PlotXTitle, QStringLiteral("XI = R^2/2 (cm^2)"));
  int data_points = 0;
  for (int s = 1; s <= 3; ++s) data_points += count_code(s);
  QCOMPARE(data_points, a.m().NumFitPoints);
  QCOMPARE(count_code(tolv::plot_file::kCodeMove), 3);  // one fitted curve per set

  // Discarded: the plot waits in the temporary file, PLOT.DAT is gone.
  const QString temp = the_plot_state().PlotTempFile;
  QVERIFY(QFile::exists(temp));
  QVERIFY(w->SavePlotNow->isVisible());
  QVERIFY(!QFile::exists(a.work_path(QStringLiteral("PLOT.DAT"))));

  // The symbols of each data set in its colour (filled), the curves black.
  w->UseFilled->trigger();
  for (int s = 1; s <= 3; ++s) QVERIFY2(share_in_colour(*w, s) > 0.5, qPrintable(QString::number(s)));
  QVERIFY(curve_share_black(*w) > 0.9);
  w->Nolines->trigger();
  QVERIFY(curve_share_black(*w) < 0.6);
  w->Nolines->trigger();

  // Kept from now on: the next plot becomes plot_000.dat and the waiting
  // discarded one goes.
  send_discard_plot_files(0);
  QVERIFY(plot_concentrations());
  QVERIFY(QFile::exists(a.work_path(QStringLiteral("plot_000.dat"))));
  QVERIFY(!QFile::exists(temp));
  QVERIFY(!w->SavePlotNow->isVisible());
  QCOMPARE(w->OutFileLbl->text(), a.work_path(QStringLiteral("plot_000.dat")));

  // A deviation plot of a set that does not exist writes nothing: no plot,
  // and the shown one stays.
  const int32_t shown_points = t.PlotNumPoints;
  QVERIFY(!show_engine_plot([] {
    int32_t list[TOLV_PLOT_LIST] = {1, 7};
    engine::put_plotlist(list);
    int32_t kind = 2;
    int32_t ds = -1;
    engine::pc_plot(&kind, &ds);
    return true;
  }));
  QCOMPARE(messages.texts(), QStringList{kNoPlotMade.text});
  QCOMPARE(t.PlotNumPoints, shown_points);
  QVERIFY(!QFile::exists(a.work_path(QStringLiteral("plot_001.dat"))));
}

TOLV_TEST_MAIN(PlotEngineTest)
#include "plot_engine_test.moc"
