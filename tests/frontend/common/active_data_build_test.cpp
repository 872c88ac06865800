// The active data build with the real engine: which points are taken, how
// they are numbered, the cuts by the global limits, and the range log.
#include <QListWidget>
#include <QtTest>

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"

using namespace tolv::front;
using tolv::test::file_lines;
using tolv::test::FreshProgram;

namespace {

// Loaded set S gets N points with XI 6.5 + 0.01 (p - 1) and concentration
// equal to the point number p, appended after the sets before it.
void add_set(Module1& m, int s, int n) {
  // Taken before NumPoints grows, so that point p lands in record o + p. Sets must be added in the
  // order 1, 2, 3, since each call appends its points and makes s the number of sets.
  const int32_t o = m.NumPoints;
  for (int p = 1; p <= n; ++p) m.AllPoints(o + p) = DataPoint{double(p), 1.0, 0.0, 6.5 + 0.01 * (p - 1)};
  m.NumPoints += n;
  m.PointsInSet(s) = n;
  m.RangeFirst(s) = 1;
  m.RangeLast(s) = n;
  m.DataSetActive(s) = -1;
  // The factor tables count from 0, so set s has its factor at s - 1. The values differ from set
  // to set (1.1, 1.2, 1.3), which lets a test see whose factor was carried over.
  m.SpeedFactor(s - 1) = 1.0 + s / 10.0;
  m.ConcFactor(s - 1) = 1.0;
  m.NumDataSets = s;
}

// Points are numbered within their set, and first_record gives the count of records before it, so
// the set must have been added first. A negative weight leaves a point out, as the zero weight in
// the 3000-point test does.
void leave_out(Module1& m, int s, std::initializer_list<int> points) {
  for (int p : points) m.AllPoints(first_record(m, s) + p).Weight = -1.0;
}

// Puts both limits far outside the concentrations used here, so that ranges and weights alone
// decide which points are taken. A test that wants a limit sets it after this call.
Module1& no_limits(Module1& m) {
  m.LowerLimit = -1e31;
  m.UpperLimit = 1e31;
  return m;
}

}  // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. The record numbers expected below hold only if the store starts without
// points, because add_set appends.
class ActiveDataBuildTest : public QObject {
  Q_OBJECT
 private slots:
  void active_sets_are_numbered_by_position_and_carry_their_factors() {
    FreshProgram p;
    Module1& m = no_limits(the_store());
    add_set(m, 1, 4);
    add_set(m, 2, 3);
    add_set(m, 3, 5);
    // The switched-off set keeps its records: set 3 still starts after 4 + 3 records, while its
    // first fit point is number 5.
    m.DataSetActive(2) = 0;
    leave_out(m, 3, {2});
    tolv::test::start_engine_with_output(p);
    SetupActiveData();

    QCOMPARE(m.NumActiveSets, 2);
    QCOMPARE(m.ActiveSetOrigin(1), 1);
    QCOMPARE(m.ActiveSetOrigin(2), 3);
    // Active set 2 is loaded set 3; with tables counted from 0 that is entry 1 against entry 2,
    // both 1.3.
    QCOMPARE(m.SpeedFactorAct(1), m.SpeedFactor(2));
    QCOMPARE(m.NumFitPoints, 4 + 4);
    // Fit points carry the active number of their set, so those of loaded set 3 are marked 2.
    for (int k = 1; k <= 4; ++k) QCOMPARE(m.FitPointSet(k), 1);
    for (int k = 5; k <= 8; ++k) QCOMPARE(m.FitPointSet(k), 2);
    // Set 3's points 1, 3, 4, 5 (point 2 is left out).
    QCOMPARE(m.FitPoints(5).Conc, 1.0);
    QCOMPARE(m.FitPoints(6).Conc, 3.0);
    QCOMPARE(m.FitPoints(6).Xi, 6.52);
  }

  void the_global_limits_cut_the_range_data() {
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("offset");  // DeltaY of the active set
    QTest::addColumn<double>("factor");  // its concentration factor
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    // Point p of the 10-point set has concentration p; range 2..9.
    QTest::newRow("no limits") << -1e31 << 1e31 << 0.0 << 1.0 << 2 << 9;
    // Both limits are exclusive: point 4 lies exactly on the limit, so the range starts at 5. In
    // the next row point 7 lies on the upper limit and the range ends at 6.
    QTest::newRow("lower cut at its last point at or below") << 4.0 << 1e31 << 0.0 << 1.0 << 5 << 9;
    QTest::newRow("upper cut before its first point at or above") << -1e31 << 7.0 << 0.0 << 1.0 << 2 << 6;
    // The limits apply to (concentration - offset) * factor. Points 2, 3 and 4 give 2, 4 and 6;
    // the first and last lie on the limits, so 3 alone remains.
    QTest::newRow("limits on the offset, scaled value") << 2.0 << 6.0 << 1.0 << 2.0 << 3 << 3;
    // An empty cut has hi one below lo, so that hi - lo + 1 gives 0 points: here 10..9, in the
    // next row 2..1.
    QTest::newRow("lower limit above every value") << 100.0 << 1e31 << 0.0 << 1.0 << 10 << 9;
    QTest::newRow("upper limit below every value") << -1e31 << 0.5 << 0.0 << 1.0 << 2 << 1;
  }
  void the_global_limits_cut_the_range() {
    QFETCH(double, lower);
    QFETCH(double, upper);
    QFETCH(double, offset);
    QFETCH(double, factor);
    QFETCH(int, lo);
    QFETCH(int, hi);
    FreshProgram p;
    Module1& m = the_store();
    add_set(m, 1, 10);
    m.RangeFirst(1) = 2;
    m.RangeLast(1) = 9;
    m.LowerLimit = lower;
    m.UpperLimit = upper;
    // The cut is called without SetupActiveData, so the test itself fills in the offset and factor
    // of the active set.
    m.Params(set_param_slot(0, 1)) = offset;
    m.ConcFactorAct(0) = factor;
    const ActiveSetCut cut = cut_by_limits(m, 1, 1, 0);
    QCOMPARE(cut.lo, lo);
    QCOMPARE(cut.hi, hi);
  }

  void a_set_cut_to_nothing_is_still_active_and_logged() {
    FreshProgram p;
    Module1& m = no_limits(the_store());
    add_set(m, 1, 5);
    add_set(m, 2, 5);
    m.LowerLimit = 100.0;
    tolv::test::start_engine_with_output(p);
    load_fit_log();
    SetupActiveData();
    QCOMPARE(m.NumActiveSets, 2);
    QCOMPARE(m.NumFitPoints, 0);
    const QStringList out = file_lines(m.OutFileName);
    // The log shows the range chosen for the set, 1 to 5, not what the limits left of it.
    QVERIFY(out.contains(QStringLiteral("Orig.DS#2 :: XI(2,1) [06.500000] to XI(2,5) [06.540000]")));
  }

  void the_log_goes_to_the_output_file_and_the_fit_log() {
    FreshProgram p;
    Module1& m = no_limits(the_store());
    add_set(m, 1, 30);
    m.RangeFirst(1) = 3;
    m.RangeLast(1) = 25;
    leave_out(m, 1, {1, 4, 17, 26});  // 1 and 26 lie outside the range: not listed
    tolv::test::start_engine_with_output(p);
    Fitting* log = load_fit_log();
    // Emptied so that the block starts at row 0, where the comparison below expects it.
    log->clear();
    SetupActiveData();

    const QStringList block{QStringLiteral("Orig.DS#1 :: XI(1,3) [06.520000] to XI(1,25) [06.740000]"),
                            QStringLiteral("The following points have been edited out for the current fit: "),
                            QStringLiteral("4,17,")};
    const QStringList out = file_lines(m.OutFileName);
    QCOMPARE(out.mid(0, 4), QStringList{QStringLiteral(" Data Ranges Are Now:")} + block);
    QCOMPARE(out.last(), QString());

    QStringList shown;
    for (int i = 0; i < log->list()->count(); ++i) shown << log->list()->item(i)->text();
    // The heading in the list has a space before its colon and the one in the file has not; the
    // closing line is a single space here and empty there.
    QCOMPARE(shown.mid(0, 4), QStringList{QStringLiteral(" Data Ranges Are Now :")} + block);
    QCOMPARE(shown.last(), QStringLiteral(" "));
    // Range 3..25 holds 23 points, less 4 and 17.
    QCOMPARE(m.NumFitPoints, 23 - 2);
  }

  void left_out_numbers_come_20_to_a_line_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first_number");
    QTest::addColumn<QList<int>>("numbers_per_line");
    QTest::newRow("three") << 3 << 1 << QList<int>{3};
    QTest::newRow("twenty") << 20 << 1 << QList<int>{20};
    QTest::newRow("forty-five") << 45 << 1 << QList<int>{20, 20, 5};
    QTest::newRow("four digits") << 20 << 1000 << QList<int>{20};
  }
  void left_out_numbers_come_20_to_a_line() {
    QFETCH(int, count);
    QFETCH(int, first_number);
    QFETCH(QList<int>, numbers_per_line);
    std::vector<int32_t> numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(first_number + i);
    const QStringList lines = edited_out_lines(numbers);
    QCOMPARE(lines.size(), numbers_per_line.size());
    for (int i = 0; i < lines.size(); ++i) {
      QCOMPARE(lines[i].count(u','), numbers_per_line[i]);
      QVERIFY(lines[i].endsWith(u','));
      QVERIFY(!lines[i].contains(u' '));
    }
    // Twenty numbers of four digits, each with its comma, make 20 * 5 = 100 characters.
    if (first_number == 1000) QCOMPARE(lines[0].size(), 100);
    QCOMPARE(edited_out_lines({3, 17, 120}), QStringList{QStringLiteral("3,17,120,")});
  }

  void the_range_line_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("line");
    QTest::newRow("example") << 3 << 120 << QStringLiteral("Orig.DS#2 :: XI(2,3) [06.500000] to XI(2,120) [07.050000]");
  }
  void the_range_line() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, line);
    FreshProgram p;
    Module1& m = the_store();
    add_set(m, 1, 2);
    add_set(m, 2, 130);
    m.RangeFirst(2) = first;
    m.RangeLast(2) = last;
    // Set 1 has two points, so point p of set 2 is record 2 + p.
    m.AllPoints(2 + first).Xi = 6.5;
    m.AllPoints(2 + last).Xi = 7.05;
    QCOMPARE(range_line(m, 2, first_record(m, 2)), line);
  }

  void a_set_without_points_is_handled_by_the_build() {
    FreshProgram p;
    Module1& m = no_limits(the_store());
    add_set(m, 1, 3);
    add_set(m, 2, 0);  // a file that gave no points: range 1..0
    add_set(m, 3, 3);
    tolv::test::start_engine_with_output(p);
    SetupActiveData();
    QCOMPARE(m.NumActiveSets, 3);
    QCOMPARE(m.NumFitPoints, 6);
    // The empty set keeps active number 2, so the fourth fit point, the first of set 3, carries 3.
    QCOMPARE(m.FitPointSet(4), 3);
    // Record 4, where point 1 of set 2 would be, belongs to set 3 and has XI 6.5; the zeros show
    // that the line does not take a neighbour's value. A last point of 0 is printed as nothing.
    QVERIFY(file_lines(m.OutFileName)
                .contains(QStringLiteral("Orig.DS#2 :: XI(2,1) [00.000000] to XI(2,) [00.000000]")));
  }

  void every_left_out_point_is_listed_however_many() {
    FreshProgram p;
    Module1& m = no_limits(the_store());
    add_set(m, 1, 3000);
    for (int q = 1; q <= 2100; ++q) m.AllPoints(q).Weight = 0.0;
    tolv::test::start_engine_with_output(p);
    SetupActiveData();
    QCOMPARE(m.NumFitPoints, 900);
    const QStringList out = file_lines(m.OutFileName);
    const auto head = out.indexOf(QStringLiteral("The following points have been edited out for the current fit: "));
    QVERIFY(head >= 0);
    // 2100 numbers at 20 to a line fill 105 lines, so this is the last one, 2081 to 2100.
    QCOMPARE(out[head + 105], QStringLiteral("2081,2082,2083,2084,2085,2086,2087,2088,2089,2090,"
                                             "2091,2092,2093,2094,2095,2096,2097,2098,2099,2100,"));
  }
};

TOLV_TEST_MAIN(ActiveDataBuildTest)
#include "active_data_build_test.moc"
