// The global concentration limits: how the dialog's texts are read and
// refused, how the limits are shown and logged, how the active build cuts
// each active range from its ends with them, and the dialog and command as
// a user meets them (Enter cancels, the warning before any fit, the notice
// when another command switches them off).
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "front_test_main.h"

#include "datasets/global_limits.h"
#include "datasets/limits_command.h"
#include "datasets/reset_lim_notice.h"
#include "datasets/set_hi_lo_dialog.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The points of active set A that reached the engine's hand-over.
int fit_points_of(const Module1& m, int a) {
  int n = 0;
  for (int k = 1; k <= m.NumFitPoints; ++k)
    if (m.FitPointSet(k) == a) ++n;
  return n;
}

void type_limits(QDialog& d, const QString& lo, const QString& hi) {
  auto& dialog = static_cast<SetHiLo&>(d);
  dialog.LoLimit()->setText(lo);
  dialog.HiLimit()->setText(hi);
}

}  // namespace

class GlobalLimitsTest : public QObject {
  Q_OBJECT
 private slots:
  void reading_the_dialog_texts_data() {
    QTest::addColumn<QString>("lo");
    QTest::addColumn<QString>("hi");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    QTest::newRow("plain") << "0.1" << "0.9" << true << 0.1 << 0.9;
    QTest::newRow("unset as shown") << "-1.00000E+31" << "1.00000E+31" << true << kNoLowerLimit
                                    << kNoUpperLimit;
    QTest::newRow("blanks and exponent") << "  2.5e-1 " << "+1E0" << true << 0.25 << 1.0;
    QTest::newRow("equal limits") << "0.5" << "0.5" << true << 0.5 << 0.5;
    QTest::newRow("typo in low") << "0.1x" << "0.9" << false << 0.0 << 0.0;
    QTest::newRow("typo in high") << "0.1" << "o.9" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << "0.9" << false << 0.0 << 0.0;
    QTest::newRow("decimal comma") << "0,1" << "0.9" << false << 0.0 << 0.0;
    QTest::newRow("low above high") << "0.9" << "0.1" << false << 0.0 << 0.0;
  }
  void reading_the_dialog_texts() {
    QFETCH(QString, lo);
    QFETCH(QString, hi);
    QFETCH(bool, accepted);
    const LimitsReading r = read_limits(lo, hi);
    QCOMPARE(r.limits.has_value(), accepted);
    QCOMPARE(r.refusal.isEmpty(), accepted);
    if (accepted) {
      QFETCH(double, lower);
      QFETCH(double, upper);
      QCOMPARE(r.limits->lower, lower);
      QCOMPARE(r.limits->upper, upper);
    }
  }

  void limits_are_shown_and_logged_in_their_patterns() {
    QCOMPARE(format_limit_for_dialog(kNoLowerLimit), QStringLiteral("-1.00000E+31"));
    QCOMPARE(format_limit_for_dialog(kNoUpperLimit), QStringLiteral("1.00000E+31"));
    QCOMPARE(format_limit_for_dialog(0.5), QStringLiteral("0.5000000"));
    QCOMPARE(format_limit_for_dialog(0.005), QStringLiteral("5.00000E-03"));
    QCOMPARE(format_limit_for_log(0.5), QStringLiteral("+5.000000E-01"));
    QCOMPARE(format_limit_for_log(-2.0), QStringLiteral("-2.000000E+00"));
    QCOMPARE(format_limit_for_log(0.0), QStringLiteral("+0.000000E+00"));
    QCOMPARE(limits_log_lines(GlobalLimits{0.5, kNoUpperLimit}),
             QStringList({QString(), " Changed Global Conc. Limits: ",
                          " Lower Limit = +5.000000E-01", " Upper Limit = +1.000000E+31", QString()}));
  }

  // The scans rise from about 0.22 at their start: a lower limit takes
  // points off the start of each range, an upper one off its end, and the
  // unset values take none.
  void the_build_cuts_each_active_range_from_its_ends() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    const int all = m.NumFitPoints;
    QCOMPARE(all, m.NumPoints);

    apply_global_limits(a.context(), GlobalLimits{0.3, kNoUpperLimit});
    const int after_lower = m.NumFitPoints;
    QVERIFY(after_lower < all);
    // Every point cut lies at the start: the first point taken is above the limit,
    // and the one before it is not.
    const int cut = m.PointsInSet(1) - fit_points_of(m, 1);
    QVERIFY(cut > 0);
    QVERIFY(m.AllPoints(cut).Conc <= 0.3);
    QCOMPARE(m.FitPoints(1).Xi, m.AllPoints(cut + 1).Xi);

    apply_global_limits(a.context(), GlobalLimits{kNoLowerLimit, 1.0});
    QVERIFY(m.NumFitPoints < all);
    QCOMPARE(m.FitPoints(1).Xi, m.AllPoints(1).Xi);  // the start is kept
    const int kept = fit_points_of(m, 1);
    QVERIFY(m.AllPoints(kept + 1).Conc >= 1.0);

    apply_global_limits(a.context(), GlobalLimits{});
    QCOMPARE(m.NumFitPoints, all);
  }

  void ok_logs_the_limits_rebuilds_and_marks_the_fit_out_of_date() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    MessageLog messages;
    messages.install();
    a.window().menus().set_fit_plots_enabled(true);  // as after a fit
    DialogScript script;
    script.on("SetHiLo", [](QDialog& d) {
      type_limits(d, QStringLiteral("0.5"), QStringLiteral("1.00000E+31"));
      static_cast<SetHiLo&>(d).IsDone()->click();
    });
    script.install();
    const int before = static_cast<int>(a.output_lines().size()) - 1;  // the last is the empty rest

    vbSetHiLo_Click(a.context());
    QVERIFY(messages.shown.empty());  // no warning once a fit has been done
    QCOMPARE(m.LowerLimit, 0.5);
    QCOMPARE(m.UpperLimit, kNoUpperLimit);
    QVERIFY(!a.window().menus().fit_plots_enabled());
    const QStringList out = a.output_lines().mid(before);
    QCOMPARE(out.mid(0, 5), limits_log_lines(GlobalLimits{0.5, kNoUpperLimit}));
    QVERIFY(out.contains(QStringLiteral(" Data Ranges Are Now:")));
    QVERIFY(fit_log_lines().contains(QStringLiteral(" Lower Limit = +5.000000E-01")));
  }

  void refused_entries_change_nothing_and_keep_the_dialog_open() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    MessageLog messages;
    messages.install();
    CallLog calls;
    DialogScript script;
    bool still_open = false;
    script.on("SetHiLo", [&](QDialog& d) {
      calls.install();
      type_limits(d, QStringLiteral("0.l"), QStringLiteral("2"));
      static_cast<SetHiLo&>(d).IsDone()->click();
      type_limits(d, QStringLiteral("2"), QStringLiteral("0.1"));
      static_cast<SetHiLo&>(d).IsDone()->click();
      still_open = d.result() == 0 && d.isVisible();
      CallLog::uninstall();
    });
    script.install();

    vbSetHiLo_Click(a.context());
    QVERIFY(still_open);
    // The warning (no fit yet), then one refusal for each entry.
    QCOMPARE(messages.shown.size(), std::size_t(3));
    QCOMPARE(messages.shown[0].title, QStringLiteral("Global Limits Warning"));
    QCOMPARE(messages.shown[1].title, QStringLiteral("Global Limits Error"));
    QCOMPARE(messages.shown[2].title, QStringLiteral("Global Limits Error"));
    QCOMPARE(m.LowerLimit, kNoLowerLimit);
    QCOMPARE(m.UpperLimit, kNoUpperLimit);
    QVERIFY(calls.calls.isEmpty());  // nothing rebuilt
  }

  void enter_cancels_and_the_dialog_shows_the_current_limits() {
    SetHiLo dialog(GlobalLimits{});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.LoLimit()->text(), QStringLiteral("-1.00000E+31"));
    QCOMPARE(dialog.HiLimit()->text(), QStringLiteral("1.00000E+31"));
    QVERIFY(dialog.IsCancel()->isDefault());
    QTRY_VERIFY(dialog.LoLimit()->hasFocus());
    dialog.LoLimit()->setText(QStringLiteral("0.5"));
    QTest::keyClick(dialog.LoLimit(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.chosen());
  }

  void switching_off_set_limits_shows_the_notice() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    DialogScript script;
    script.install();
    QVERIFY(!reset_limits_if_set(m, &a.window()));
    QVERIFY(script.opened.empty());
    m.UpperLimit = 2.0;
    QVERIFY(reset_limits_if_set(m, &a.window()));
    QCOMPARE(script.opened, std::vector<QString>{QStringLiteral("ResetLim")});
    QCOMPARE(m.LowerLimit, kNoLowerLimit);
    QCOMPARE(m.UpperLimit, kNoUpperLimit);
  }
};

TOLV_TEST_MAIN(GlobalLimitsTest)
#include "global_limits_test.moc"
