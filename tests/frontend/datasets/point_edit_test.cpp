// The point editor's work apart from its window: the pick of the point
// nearest a click (the distance limit, ties, points outside the view), the
// runs left and right of a click with the guard at the set's end, restoring,
// and the accept that writes weights, range and bounds back.
#include <QtTest>

#include "front_test_main.h"

#include "common/data_store.h"
#include "datasets/point_edit.h"

using namespace tolv::front;

namespace {

// Points at XI 1, 2, ..., N with concentration 10 * XI, all kept.
EditTables line_of_points(int n) {
  EditTables t;
  for (int k = 1; k <= n; ++k) t.points.push_back(EditPoint{double(k), 10.0 * k, 1.0});
  return t;
}

QString statuses(const EditTables& t) {
  QString s;
  for (const EditPoint& p : t.points) s += p.status > 0 ? u'o' : u'x';
  return s;
}

// Plot units equal data units.
const PlotMapping kIdentity{0, 0, 1, 1};

// A store with one data set of N points at XI 6.8 + 0.01 k, read as the
// engine reads them, and a second set after it.
Module1& store_with_sets(int n) {
  reset_store();
  Module1& m = the_store();
  m.NumDataSets = 2;
  m.PointsInSet(1) = n;
  m.PointsInSet(2) = 3;
  for (int k = 1; k <= n + 3; ++k) {
    m.AllPoints(k) = DataPoint{0.1 * k, 1.0, 0.0, 6.8 + 0.01 * k};
  }
  m.NumPoints = n + 3;
  m.RangeFirst(1) = 1;
  m.RangeLast(1) = n;
  return m;
}

}  // namespace

class PointEditTest : public QObject {
  Q_OBJECT
 private slots:
  void the_pick_radius_is_inclusive() {
    QVERIFY(within_pick_radius(0, 0, kPickRadius, 0));
    QVERIFY(within_pick_radius(0, 0, 0, -kPickRadius));
    QVERIFY(!within_pick_radius(0, 0, std::nextafter(kPickRadius, 2.0), 0));
    QVERIFY(within_pick_radius(10, 10, 10 + 0.6, 10 + 0.6));  // 0.849 away
    QVERIFY(!within_pick_radius(10, 10, 10 + 0.7, 10 + 0.7));  // 0.990 away
  }

  void the_nearest_point_within_the_radius_is_picked() {
    const EditTables t = line_of_points(5);
    // Plot units: x as XI, y as concentration / 10.
    const PlotMapping map{0, 0, 1, 0.1};
    QCOMPARE(nearest_point(t, map, 3.2, 3.0), std::optional<int>(3));
    QCOMPARE(nearest_point(t, map, 3.7, 3.6), std::optional<int>(4));
    // Point 3 at the origin of the plot units, the click exactly the radius away.
    const PlotMapping at_3{3.0, 30.0, 1, 0.1};
    QCOMPARE(nearest_point(t, at_3, kPickRadius, 0.0), std::optional<int>(3));
    QCOMPARE(nearest_point(t, at_3, 0.0, -kPickRadius), std::optional<int>(3));
    QCOMPARE(nearest_point(t, at_3, std::nextafter(kPickRadius, 2.0), 0.0), std::optional<int>());
    QCOMPARE(nearest_point(t, map, 5.0 + 0.98, 5.0), std::optional<int>());
  }

  void a_tie_goes_to_the_lower_number() {
    const EditTables t = line_of_points(5);
    QCOMPARE(nearest_point(t, kIdentity, 2.5, 25.0), std::optional<int>());
    const PlotMapping map{0, 0, 1, 0.1};
    QCOMPARE(nearest_point(t, map, 2.5, 2.5), std::optional<int>(2));
    QCOMPARE(nearest_point(t, map, 4.5, 4.5), std::optional<int>(4));
  }

  // A zoomed view leaves points outside the axes; they are still found,
  // and a point already taken out can be picked to be put back.
  void points_outside_the_view_and_taken_out_can_be_picked() {
    EditTables t = line_of_points(5);
    t.point(1).status = -1;
    const PlotMapping zoomed{3.0, 30.0, 50.0, 5.0};  // point 1 lies at (-100, -100)
    QCOMPARE(nearest_point(t, zoomed, -100.3, -100.2), std::optional<int>(1));
  }

  void more_than_fifty_candidates_are_all_weighed() {
    EditTables t;
    for (int k = 1; k <= 80; ++k) t.points.push_back(EditPoint{0.001 * k, 0.0, 1.0});
    // The 80 points lie 0.01 plot units apart, all within the radius of the
    // click; the nearest is the last.
    QCOMPARE(nearest_point(t, PlotMapping{0, 0, 10, 1}, 0.799, 0.0), std::optional<int>(80));
  }

  void runs_left_and_right_of_a_click_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("after");
    QTest::newRow("left of 2.5") << 2.5 << true << true << "xxooo";
    QTest::newRow("left on a point") << 3.0 << true << true << "xxxoo";
    QTest::newRow("left before the first") << 0.5 << true << true << "ooooo";
    QTest::newRow("left at the last point") << 5.0 << true << false << "ooooo";
    QTest::newRow("left beyond the last") << 7.0 << true << false << "ooooo";
    QTest::newRow("right of 3.5") << 3.5 << false << true << "oooxx";
    QTest::newRow("right on a point") << 3.0 << false << true << "ooxxx";
    QTest::newRow("right at the first point") << 1.0 << false << false << "ooooo";
    QTest::newRow("right before the first") << 0.0 << false << false << "ooooo";
  }
  void runs_left_and_right_of_a_click() {
    QFETCH(double, x);
    QFETCH(bool, left);
    QFETCH(bool, done);
    QFETCH(QString, after);
    EditTables t = line_of_points(5);
    QCOMPARE(remove_run(t, x, left ? RunSide::Left : RunSide::Right), done);
    QCOMPARE(statuses(t), after);
  }

  void restoring_a_run_has_no_guard() {
    EditTables t = line_of_points(5);
    for (EditPoint& p : t.points) p.status = -1;
    restore_run(t, 2.0, RunSide::Left);
    QCOMPARE(statuses(t), QStringLiteral("ooxxx"));
    restore_run(t, 1.0, RunSide::Right);
    QCOMPARE(statuses(t), QStringLiteral("ooooo"));
    QCOMPARE(t.point(3).status, 1.0);
  }

  void an_accept_writes_weights_range_and_bounds() {
    Module1& m = store_with_sets(10);
    EditTables t = copy_set_for_edit(m, 1);
    QCOMPARE(t.count(), 10);
    QCOMPARE(t.point(4).x, m.AllPoints(4).Xi);
    for (int k : {1, 2, 3, 6, 10}) t.point(k).status = -1;
    QVERIFY(accept_refusal(t).isEmpty());
    QVERIFY(write_back_edit(m, 1, t));
    QCOMPARE(m.AllPoints(3).Weight, -1.0);
    QCOMPARE(m.AllPoints(6).Weight, -1.0);
    QCOMPARE(m.AllPoints(4).Weight, 1.0);
    QCOMPARE(m.RangeFirst(1), 4);
    QCOMPARE(m.RangeLast(1), 9);
    // The bounds are the XI as read, to the last bit.
    QCOMPARE(m.XiLow(1), m.AllPoints(4).Xi);
    QCOMPARE(m.XiHigh(1), m.AllPoints(9).Xi);
    QVERIFY(m.XiLow(1) != double(float(m.AllPoints(4).Xi)));
    QCOMPARE(m.AllPoints(11).Weight, 1.0);  // the next set is untouched

    // Putting a point back outside the old range widens it again; an
    // accept without a change changes nothing.
    t.point(1).status = 1;
    QVERIFY(write_back_edit(m, 1, t));
    QCOMPARE(m.RangeFirst(1), 1);
    QVERIFY(!write_back_edit(m, 1, t));
  }

  void an_accept_that_keeps_no_point_is_refused() {
    EditTables t = line_of_points(3);
    QVERIFY(accept_refusal(t).isEmpty());
    for (EditPoint& p : t.points) p.status = -1;
    QVERIFY(!accept_refusal(t).isEmpty());
    t.point(2).status = 0.5;
    QVERIFY(accept_refusal(t).isEmpty());
  }
};

TOLV_TEST_MAIN(PointEditTest)
#include "point_edit_test.moc"
