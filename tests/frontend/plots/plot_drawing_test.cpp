// The drawing of a plot picture: the segments of the line codes, and a
// fixed-size render of frame, lines and symbols checked pixel by pixel.
#include <memory>

#include <QtTest>

#include "front_test_main.h"

#include "common/data_store.h"
#include "plot_file_layout.h"
#include "plots/curve_style.h"
#include "plots/line_tracer.h"
#include "picture/plot_axes.h"
#include "picture/plot_picture.h"
#include "plots/plot_points.h"
#include "plots/plot_state.h"
#include "app/settings.h"

using namespace tolv::front;
using namespace tolv::plot_file;

namespace {

// Fixed by hand instead of through round_axes, so the expected segments do not depend on axis
// rounding. Fields not set here keep their defaults.
PlotAxes axes_0_100() {
  PlotAxes a;
  a.AxisXMin = 0;
  a.AxisXMax = 10;
  a.AxisYMin = 0;
  a.AxisYMax = 10;
  a.XFactor = 10;
  a.YFactor = 10;
  return a;
}

// A point in data units. The code is either one of the line codes or a curve number, which stands
// for a symbol.
struct Pt {
  float x;
  float y;
  int code;
};

// Feeds the points in order to one tracer, which carries its position from point to point; a fresh
// tracer per call keeps the rows independent. A point that completes no segment adds nothing to
// the result.
QList<QLineF> segments(const QList<Pt>& points) {
  const PlotAxes a = axes_0_100();
  LineTracer t(a);
  QList<QLineF> out;
  for (const Pt& p : points)
    if (auto s = t.feed(p.x, p.y, p.code)) out << *s;
  return out;
}

}  // namespace

class PlotDrawingTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this once before the other slots; the colour checks below need the palette filled.
  void initTestCase() { InitPlotColors(); }
  void line_segments_data();
  void line_segments();
  void symbol_kinds_follow_the_cycle_order();
  void render_of_frame_lines_and_symbols();
  void long_titles_shrink_to_fit();
};

void PlotDrawingTest::line_segments_data() {
  // Axes 0..10 on both: plot units are data x 10.
  QTest::addColumn<QList<Pt>>("points");
  QTest::addColumn<QList<QLineF>>("expected");
  // The point (2, 12) keeps its X and only its Y is held to 10, giving (20, 100). Cutting the line
  // at the frame would end it near X = 18.2 instead.
  QTest::newRow("a line through the top is held to the frame")
      << QList<Pt>{{1, 1, kCodeMove}, {2, 12, kCodeDraw}, {3, 5, kCodeDraw}}
      << QList<QLineF>{{10, 10, 20, 100}, {20, 100, 30, 50}};
  // No part of the line is drawn up to the right end: the last segment stops at (90, 20), and the
  // points at 11 and 12 add nothing.
  QTest::newRow("a point beyond the right end stops the line")
      << QList<Pt>{{8, 1, kCodeMove}, {9, 2, kCodeDraw}, {11, 3, kCodeDraw}, {12, 4, kCodeDraw}}
      << QList<QLineF>{{80, 10, 90, 20}};
  // The draw code at (1, 3) acts as a move here, because no earlier point of the line was inside.
  QTest::newRow("a line from left of the axis starts at its first point inside")
      << QList<Pt>{{-2, 1, kCodeMove}, {-1, 2, kCodeDraw}, {1, 3, kCodeDraw}, {2, 4, kCodeDraw}}
      << QList<QLineF>{{10, 30, 20, 40}};
  // The gap's own coordinates (0, 0) are ignored, so the next segment starts from (2, 2).
  QTest::newRow("a gap inside a line draws nothing and breaks nothing")
      << QList<Pt>{{1, 1, kCodeMove}, {2, 2, kCodeDraw}, {0, 0, kCodeGap}, {3, 3, kCodeDraw}}
      << QList<QLineF>{{10, 10, 20, 20}, {20, 20, 30, 30}};
  // The symbol at (5, 5) must not become the start of the next segment.
  QTest::newRow("symbols between line points leave the line")
      << QList<Pt>{{1, 1, kCodeMove}, {5, 5, 3}, {2, 2, kCodeDraw}}
      << QList<QLineF>{{10, 10, 20, 20}};
  // Nothing joins (2, 2) to (5, 0). The Y of -3 is held to the lower end, 0.
  QTest::newRow("a new move starts a new line")
      << QList<Pt>{{1, 1, kCodeMove}, {2, 2, kCodeDraw}, {5, 0, kCodeMove}, {6, -3, kCodeDraw}}
      << QList<QLineF>{{10, 10, 20, 20}, {50, 0, 60, 0}};
}

void PlotDrawingTest::line_segments() {
  QFETCH(QList<Pt>, points);
  QFETCH(QList<QLineF>, expected);
  QCOMPARE(segments(points), expected);
}

void PlotDrawingTest::symbol_kinds_follow_the_cycle_order() {
  // Colours first: 1 and 11 share colour index 1 and differ by symbol.
  QCOMPARE(symbol_kind(1, -1), SymbolKind::Circle);
  QCOMPARE(symbol_kind(11, -1), SymbolKind::Box);
  // Ten curves share each kind: (50 - 1) / 10 = 4, the last of the five kinds counted from 0.
  QCOMPARE(symbol_kind(50, -1), SymbolKind::TriangleDown);
  QCOMPARE(the_plot_state().SetColorIndex(1), the_plot_state().SetColorIndex(11));
  // Symbols first: 1 and 6 share the circle.
  QCOMPARE(symbol_kind(1, 0), SymbolKind::Circle);
  QCOMPARE(symbol_kind(6, 0), SymbolKind::Circle);
  // Here the kind changes with each curve: (4 - 1) mod 5 = 3, the diamond.
  QCOMPARE(symbol_kind(4, 0), SymbolKind::Diamond);
  QCOMPARE(curve_color(2), QColor(255, 0, 0));
  QCOMPARE(curve_color(10), QColor(255, 128, 0));
}

void PlotDrawingTest::render_of_frame_lines_and_symbols() {
  auto tables = std::make_unique<PlotTables>();
  PlotTables& t = *tables;
  // The two points of curve 1 at (0, 0) and (10, 10) stretch the data to the corners, and also
  // serve to check that symbols there are left out.
  const QList<Pt> points{{1, 1, 2}, {3, 3, 3}, {9, 9, 0}, {0.5f, 8, kCodeMove}, {9.5f, 8, kCodeDraw}, {0, 0, 1}, {10, 10, 1}};
  for (int i = 0; i < points.size(); ++i) {
    // The tables count from 1, the list from 0.
    t.PlotX(i + 1) = points[i].x;
    t.PlotY(i + 1) = points[i].y;
    t.PlotCode(i + 1) = static_cast<int16_t>(points[i].code);
  }
  // The count has to be set before the limits are searched, since the tables are all that
  // FindPlotLimits receives.
  t.PlotNumPoints = static_cast<int32_t>(points.size());
  FindPlotLimits(t);
  // Not const: round_axes can widen the range in place when both ends are equal.
  ViewRange view{t.PlotXMin, t.PlotXMax, t.PlotYMin, t.PlotYMax};
  AxisWarnings w;
  const PlotAxes axes = round_axes(view, w);

  for (const bool filled : {true, false}) {
    for (const bool omit : {false, true}) {
      // A new image for each combination, so no pixel of an earlier drawing can satisfy a check.
      QImage image(1350, 1450, QImage::Format_RGB32);
      PictureLayout layout;
      layout.scale = plot_window_scale(image.width(), image.height());
      layout.outer_twips = 12000;
      CurveStyle style;
      style.FilledSymbols = filled ? -1 : 0;
      draw_plot_picture(image, layout, {"Title", "Subtitle", "X", "Y"}, axes, [&](PlotPicture& p) {
        draw_plot_points(p, t, axes, style, omit);
      });
      // Takes data coordinates and converts them through the axes first; plot_pixel below takes
      // plot units directly, which suits the frame.
      auto pixel = [&](double x, double y) {
        const QPointF px = layout.scale.to_pixels(axes.plot_x(x), axes.plot_y(y));
        return QColor(image.pixel(qRound(px.x()), qRound(px.y())));
      };
      auto plot_pixel = [&](double px, double py) {
        const QPointF p = layout.scale.to_pixels(px, py);
        return QColor(image.pixel(qRound(p.x()), qRound(p.y())));
      };
      QCOMPARE(plot_pixel(50, 50), QColor(Qt::white));  // the interior
      QCOMPARE(plot_pixel(0, 50), QColor(Qt::black));   // the frame's left side
      QCOMPARE(plot_pixel(50, 100), QColor(Qt::black));
      // Curve 2 is red, curve 3 green; hollow symbols show the white inside.
      QCOMPARE(pixel(1, 1), filled ? QColor(255, 0, 0) : QColor(Qt::white));
      QCOMPARE(pixel(3, 3), filled ? QColor(0, 255, 0) : QColor(Qt::white));
      // The outline is there either way: one radius to the right of the centre.
      const double r = symbol_radius(style.SymbolScale);
      const QPointF edge = layout.scale.to_pixels(axes.plot_x(1) + r, axes.plot_y(1));
      bool red_near_edge = false;
      // One pixel of tolerance each way, as rounding can move the thin outline off the computed
      // column.
      for (int dx = -1; dx <= 1; ++dx)
        red_near_edge |= QColor(image.pixel(qRound(edge.x()) + dx, qRound(edge.y()))) == QColor(255, 0, 0);
      QVERIFY(red_near_edge);
      // The line across at Y = 8, unless lines are omitted.
      QCOMPARE(pixel(5, 8), omit ? QColor(Qt::white) : QColor(Qt::black));
      // A symbol on the axis ends is not drawn (code 1 is black).
      QCOMPARE(pixel(0.3, 0.3), QColor(Qt::white));
    }
  }
}

void PlotDrawingTest::long_titles_shrink_to_fit() {
  QImage image(400, 430, QImage::Format_RGB32);
  PictureLayout layout;
  layout.scale = plot_window_scale(image.width(), image.height());
  layout.outer_twips = 12000;
  PlotPicture picture(image, layout);
  const PlotAxes axes = axes_0_100();
  const QString long_title(200, u'W');
  picture.draw_titles({long_title, "s", "x", "y"}, axes);
  // Both checks read the font as draw_titles leaves it, so they must come after that call.
  QVERIFY(picture.text_width(long_title) < 110.0);
  // Integer arithmetic: 320 / 15 gives 21, so the font must be 20 pixels or smaller.
  QVERIFY(picture.painter().font().pixelSize() < 16 * 20 / 15);
}

TOLV_TEST_MAIN(PlotDrawingTest)
#include "plot_drawing_test.moc"
