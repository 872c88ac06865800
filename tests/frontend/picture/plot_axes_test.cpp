// The axes of a plot picture: the exponent of an axis's labels and the
// rounded axis limits with the warning for equal ends, and the labels and
// title suffixes they give.
#include <QtTest>

#include "front_test_main.h"

#include "picture/plot_axes.h"
#include "picture/plot_picture.h"

using namespace tolv::front;

class PlotAxesTest : public QObject {
  Q_OBJECT
 private slots:
  void axis_exponent_data();
  void axis_exponent();
  void axes_round_and_equal_ends_warn();
};

void PlotAxesTest::axis_exponent_data() {
  QTest::addColumn<float>("a");
  QTest::addColumn<float>("b");
  QTest::addColumn<QString>("exponent");
  QTest::newRow("0.001..0.005: from the smaller end") << 0.001f << 0.005f << "-03";
  QTest::newRow("0.5..50: -01 counts as +00") << 0.5f << 50.0f << "+00";
  QTest::newRow("0..2000: the end that is not 0") << 0.0f << 2000.0f << "+03";
  QTest::newRow("2000..0") << 2000.0f << 0.0f << "+03";
  QTest::newRow("both 0") << 0.0f << 0.0f << "+00";
  QTest::newRow("-40000..-300: smaller magnitude") << -40000.0f << -300.0f << "+02";
  QTest::newRow("tie: a") << -2e-5f << 2e-5f << "-05";
  QTest::newRow("10..80: +01 counts as +00") << 10.0f << 80.0f << "+00";
}

void PlotAxesTest::axis_exponent() {
  QFETCH(float, a);
  QFETCH(float, b);
  QFETCH(QString, exponent);
  QCOMPARE(AxisExponent(a, b), exponent);
}

void PlotAxesTest::axes_round_and_equal_ends_warn() {
  ViewRange view{0.3f, 7.2f, 0.001f, 0.0045f};
  AxisWarnings w;
  PlotAxes a = round_axes(view, w);
  QCOMPARE(a.AxisXMin, 0.0f);
  QCOMPARE(a.AxisXMax, 8.0f);
  QCOMPARE(a.XTickCount, 9);
  QCOMPARE(a.XFactor, 12.5f);
  QCOMPARE(a.AxisYMin, 0.000625f);
  QCOMPARE(a.AxisYMax, 0.005f);
  QCOMPARE(a.YTickCount, 8);
  QCOMPARE(a.YExponent, QStringLiteral("-04"));
  QCOMPARE(y_title_suffix(a), QStringLiteral(" (10^-04)"));
  QCOMPARE(x_title_suffix(a), QString());
  QCOMPARE(tick_label(a.AxisYMax, exponent_divisor(a.YExponent)), QStringLiteral("50.000"));
  QVERIFY(!w.x_identical && !w.y_identical);

  // All Y 3.0: a warning, the range becomes 1.5..6.0 and is rounded; the
  // next drawing of the same view does not warn.  All X 0: -2..2 with 5
  // ticks, and a warning every time.
  view = ViewRange{0.0f, 0.0f, 3.0f, 3.0f};
  w = {};
  a = round_axes(view, w);
  QVERIFY(w.x_identical && w.y_identical);
  QCOMPARE(view.y_min, 1.5f);
  QCOMPARE(view.y_max, 6.0f);
  QCOMPARE(a.AxisXMin, -2.0f);
  QCOMPARE(a.AxisXMax, 2.0f);
  QCOMPARE(a.XTickCount, 5);
  QVERIFY(a.AxisYMin <= 1.5f && a.AxisYMax >= 6.0f);
  w = {};
  round_axes(view, w);
  QVERIFY(w.x_identical);
  QVERIFY(!w.y_identical);
  // Negative equal ends widen the other way.
  view = ViewRange{-4.0f, -4.0f, 1.0f, 2.0f};
  w = {};
  round_axes(view, w);
  QCOMPARE(view.x_min, -8.0f);
  QCOMPARE(view.x_max, -2.0f);
}

TOLV_TEST_MAIN(PlotAxesTest)
#include "plot_axes_test.moc"
