// The plot legend: where each entry sits, the symbol and colour it is drawn
// with (sampled from a rendered image), and how it opens and closes beside
// the plot window.
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "common/data_store.h"
#include "front_test_main.h"
#include "plots/curve_style.h"
#include "plots/plot_legend.h"
#include "picture/plot_scale.h"
#include "plots/plot_state.h"
#include "app/settings.h"

using namespace tolv::front;

namespace {

constexpr int kW = 173;
constexpr int kH = 278;

QImage rendered_legend() {
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  PlotLegend::paint_entries(p, kW, kH);
  return image;
}

// The pixel at legend position (X, Y) moved by (DX, DY) pixels.
QColor sample(const QImage& image, QPointF at, double dx = 0, double dy = 0) {
  const QPointF px = PlotLegend::legend_scale(kW, kH).to_pixels(at.x(), at.y());
  return image.pixelColor(qRound(px.x() + dx), qRound(px.y() + dy));
}

// Whether a pixel of COLOR lies in the box where entry N's number is drawn.
bool number_drawn_in(const QImage& image, int n, const QColor& color) {
  const QPointF at = PlotLegend::entry_place(n);
  const PlotScale s = PlotLegend::legend_scale(kW, kH);
  const QPointF from = s.to_pixels(at.x() + 2, at.y() + 2);
  const QPointF to = s.to_pixels(at.x() + 8, at.y() - 4);
  for (int x = qRound(from.x()); x < qRound(to.x()); ++x)
    for (int y = qRound(from.y()); y < qRound(to.y()); ++y)
      if (image.pixelColor(x, y) == color) return true;
  return false;
}

}  // namespace

class PlotLegendTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void entries_sit_in_four_columns_of_fifteen_data();
  void entries_sit_in_four_columns_of_fifteen();
  void filled_symbols_in_their_colours_data();
  void filled_symbols_in_their_colours();
  void outlines_leave_the_inside_white();
  void symbols_cycle_first_changes_the_kinds();
  void numbers_are_drawn_in_the_entrys_colour();
  void polygons_follow_the_legend_scale();
  void closing_offers_the_legend_again();
};

void PlotLegendTest::init() {
  reset_store();
  reset_plot_state();
  InitPlotColors();
  the_curve_style() = CurveStyle{};
}

void PlotLegendTest::cleanup() { unload_plot_legend(); }

void PlotLegendTest::entries_sit_in_four_columns_of_fifteen_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<QPointF>("place");
  QTest::newRow("1") << 1 << QPointF(104, 98);
  QTest::newRow("15") << 15 << QPointF(104, 14);
  QTest::newRow("16") << 16 << QPointF(113, 98);
  QTest::newRow("31") << 31 << QPointF(122, 98);
  QTest::newRow("50") << 50 << QPointF(131, 74);
}

void PlotLegendTest::entries_sit_in_four_columns_of_fifteen() {
  QFETCH(int, n);
  QFETCH(QPointF, place);
  QCOMPARE(PlotLegend::entry_place(n), place);
}

void PlotLegendTest::filled_symbols_in_their_colours_data() {
  QTest::addColumn<int>("n");
  QTest::addColumn<QColor>("color");
  // Colours cycle first: 1..10 circles, 11..20 boxes, 21..30 triangles up,
  // 31..40 diamonds, 41..50 triangles down; colour index n mod 10.
  QTest::newRow("circle 2, C2") << 2 << QColor(255, 0, 0);
  QTest::newRow("box 15, C5") << 15 << QColor(255, 255, 0);
  QTest::newRow("box 16, C6") << 16 << QColor(128, 128, 128);
  QTest::newRow("triangle up 23, C3") << 23 << QColor(0, 255, 0);
  QTest::newRow("diamond 34, C4") << 34 << QColor(0, 0, 255);
  QTest::newRow("triangle down 47, C7") << 47 << QColor(0, 0, 192);
  QTest::newRow("triangle down 50, C10") << 50 << QColor(255, 128, 0);
}

void PlotLegendTest::filled_symbols_in_their_colours() {
  QFETCH(int, n);
  QFETCH(QColor, color);
  the_curve_style().FilledSymbols = -1;
  const QImage image = rendered_legend();
  QCOMPARE(sample(image, PlotLegend::entry_place(n)), color);
}

void PlotLegendTest::outlines_leave_the_inside_white() {
  const QImage image = rendered_legend();
  const QPointF at = PlotLegend::entry_place(2);
  QCOMPARE(sample(image, at), QColor(Qt::white));
  // The circle's outline lies one radius (1.3 legend units across) right of
  // its centre.
  const double radius_px = 1.3 * kW / 40.0;
  bool outline = false;
  for (double dx = radius_px - 1; dx <= radius_px + 1; dx += 0.5)
    outline = outline || sample(image, at, dx) == QColor(255, 0, 0);
  QVERIFY(outline);
}

void PlotLegendTest::symbols_cycle_first_changes_the_kinds() {
  the_curve_style().FilledSymbols = -1;
  // A point inside a box's corner but outside a circle of the same radius.
  const double dx = 0.9 * 1.3 * kW / 40.0;
  const double dy = 0.9 * (4.0 / 3.0) * 1.3 * kH / 110.0;
  const QImage colours_first = rendered_legend();
  the_curve_style().ColorsFirst = 0;
  const QImage symbols_first = rendered_legend();
  const QColor c7(0, 0, 192);
  QCOMPARE(sample(colours_first, PlotLegend::entry_place(7), dx, dy), QColor(Qt::white));
  QCOMPARE(sample(symbols_first, PlotLegend::entry_place(7), dx, dy), c7);
  // 6 is a circle and 12 a box under both settings.
  for (const QImage* image : {&colours_first, &symbols_first}) {
    QCOMPARE(sample(*image, PlotLegend::entry_place(6), dx, dy), QColor(Qt::white));
    QCOMPARE(sample(*image, PlotLegend::entry_place(12), dx, dy), QColor(255, 0, 0));
  }
}

void PlotLegendTest::numbers_are_drawn_in_the_entrys_colour() {
  PlotState& plot = the_plot_state();
  plot.SetColorIndex(33) = 2;  // C2, red
  const QImage image = rendered_legend();
  QVERIFY(number_drawn_in(image, 33, QColor(255, 0, 0)));
  QVERIFY(number_drawn_in(image, 4, QColor(0, 0, 255)));
  QVERIFY(!number_drawn_in(image, 4, QColor(255, 0, 0)));
}

void PlotLegendTest::polygons_follow_the_legend_scale() {
  // Diamond of size 1.3 at (113, 50) in a 160 x 220 area: centre (52, 132),
  // half width 160 x 1.3 / 40 = 5.2 and half height 220 x 1.3 / 110 = 2.6.
  const QPolygon diamond = PlotLegend::legend_polygon(113, 50, 1.3, 2, 160, 220);
  QCOMPARE(diamond, QPolygon({QPoint(47, 120), QPoint(52, 117), QPoint(57, 120), QPoint(52, 123)}));
  const QPolygon up = PlotLegend::legend_polygon(113, 50, 1.3, 1, 160, 220);
  QCOMPARE(up, QPolygon({QPoint(57, 122), QPoint(52, 117), QPoint(47, 122)}));
}

void PlotLegendTest::closing_offers_the_legend_again() {
  QWidget plot_window;
  QAction show_legend(QStringLiteral("Show &Legend"));
  the_plot_state().PlotitLoaded = -1;
  show_plot_legend(&plot_window, &show_legend);
  QVERIFY(legend_shown());
  QVERIFY(!show_legend.isEnabled());
  QCOMPARE(plot_legend()->windowTitle(), QStringLiteral("Plot Legend"));
  plot_legend()->close();
  QCoreApplication::processEvents();
  QVERIFY(!legend_shown());
  QVERIFY(show_legend.isEnabled());
}

TOLV_TEST_MAIN(PlotLegendTest)
#include "plot_legend_test.moc"
