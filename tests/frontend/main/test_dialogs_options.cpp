// The fit's option dialogs: what each one starts at, what its OK stores and
// tells the engine, and what closing it otherwise leaves alone.
#include <memory>

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "main/dialogs/errstats.h"
#include "main/dialogs/fit_param.h"
#include "main/dialogs/new_common_ks.h"
#include "main/dialogs/new_sc_fac.h"
#include "main/dialogs/setunits.h"
#include "main/fit_option_commands.h"
#include "main/main_menus.h"
#include "plots/plot_state.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// A store of N loaded data sets with factors 1 (no engine involved).
std::unique_ptr<Module1> factor_store(int n) {
  // The count is zero based in the accessors, so the loaded sets are entries 0 to n - 1.
  auto m = std::make_unique<Module1>();
  m->MaximumDS = 50;
  m->NumDataSets = n;
  // All 99 entries get a factor, not just the n loaded ones, so no test depends on what a fresh
  // store holds beyond its loaded sets.
  for (int i = 0; i < 99; ++i) {
    m->SpeedFactor(i) = 1.0;
    m->ConcFactor(i) = 1.0;
  }
  return m;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name without that ending. The test body then runs once per row and picks up the
// columns with QFETCH, so column names and types must agree in both places.
class DialogsOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void errstats_answers_data();
  void errstats_answers();

  void fit_param_starts_at_current_values_data();
  void fit_param_starts_at_current_values();
  void fit_param_ok_stores_choice_and_tells_engine();

  void units_dialog_sets_engine_units_and_label();

  void factor_tabs_follow_loaded_sets_data();
  void factor_tabs_follow_loaded_sets();
  void factor_refusals_data();
  void factor_refusals();
  void factor_dialog_stores_nothing_until_every_row_is_valid();
  void factor_dialog_shows_large_factor_in_exponent_form();
  void factor_ok_without_change_leaves_fit_state();
  void factor_change_rebuilds_active_data_and_disables_plots();

  void common_ks_offers_rows_of_the_model();
  void common_k_change_clears_every_fit_flag();
  void common_k_change_keeps_values_typed_since_last_read();
  void common_k_change_refused_by_table_changes_nothing();
};

// The action strings mean something only to the hook in errstats_answers. "close" matches no
// branch there, so that row leaves the dialog without a click on any button.
void DialogsOptionsTest::errstats_answers_data() {
  QTest::addColumn<QString>("action");
  QTest::addColumn<int>("answer");
  QTest::newRow("OK with NO preselected") << "ok" << 0;
  QTest::newRow("YES closes at once") << "yes" << 1;
  QTest::newRow("YES ticked without click, then OK") << "tick-yes-ok" << 1;
  QTest::newRow("close button counts as NO") << "close" << 0;
}

void DialogsOptionsTest::errstats_answers() {
  QFETCH(QString, action);
  QFETCH(int, answer);
  Errstats d;
  QVERIFY(d.no_option()->isChecked());
  // The hook acts on the dialog while run_modal has it open. A failing QVERIFY inside it returns
  // from the lambda only, and the rest of the test still runs.
  set_modal_hook([&](QDialog&) {
    if (action == "ok") d.ok_button()->click();
    if (action == "yes") {
      d.yes_option()->click();
      QVERIFY(!d.isVisible());  // no OK needed
    }
    // setChecked changes the button without emitting clicked, so unlike the "yes" action it leaves
    // the dialog open and OK has to finish it.
    if (action == "tick-yes-ok") {
      d.yes_option()->setChecked(true);
      d.ok_button()->click();
    }
  });
  run_modal(d);
  // The hook captures locals by reference, so it is removed before the comparison, which returns
  // from the function when it fails.
  set_modal_hook(nullptr);
  QCOMPARE(d.answer(), answer);
}

// Expected options are indexes. The delvar index i stands for 10^-(4+i): 1e-6 gives 2, 1e-9 gives
// 5 and 1.0 is held at 0. A value between two powers takes the nearer listed one, as 3e-6 does,
// while 5e-10 falls back to index 2. Levels 67, 95 and 99 give prob 0, 1 and 2, and the unlisted
// 50 gives 1. Mode 1 or 2 gives stat 0 or 1.
void DialogsOptionsTest::fit_param_starts_at_current_values_data() {
  QTest::addColumn<double>("level");
  QTest::addColumn<double>("delta");
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("prob");
  QTest::addColumn<int>("delvar");
  QTest::addColumn<int>("stat");
  QTest::newRow("defaults") << 95.0 << 1e-6 << 2 << 1 << 2 << 1;
  QTest::newRow("3e-6 gives 10^-6") << 67.0 << 3e-6 << 1 << 0 << 2 << 0;
  QTest::newRow("below 10^-9 gives 10^-6") << 99.0 << 5e-10 << 2 << 2 << 2 << 1;
  QTest::newRow("1 gives 10^-4") << 50.0 << 1.0 << 2 << 1 << 0 << 1;
  QTest::newRow("10^-9 itself") << 95.0 << 1e-9 << 2 << 1 << 5 << 1;
}

void DialogsOptionsTest::fit_param_starts_at_current_values() {
  QFETCH(double, level);
  QFETCH(double, delta);
  QFETCH(int, mode);
  QFETCH(int, prob);
  QFETCH(int, delvar);
  QFETCH(int, stat);
  FitParam d(ConvergenceOptions{level, delta, mode});
  // The buttons and the choice accessors are checked separately, because a dialog could show one
  // option and still report another.
  QVERIFY(d.prob_option(prob)->isChecked());
  QVERIFY(d.delvar_option(delvar)->isChecked());
  QVERIFY(d.stat_option(stat)->isChecked());
  QCOMPARE(d.prob_choice(), prob);
  QCOMPARE(d.delvar_choice(), delvar);
}

// The three openings share one analysis, so each starts from what the one before stored. The log
// is cleared between them so that each comparison sees only its own engine calls.
void DialogsOptionsTest::fit_param_ok_stores_choice_and_tells_engine() {
  LoadedAnalysis a(three_scans());
  CallLog calls;
  calls.install();
  DialogScript script;
  script.on("FitParam", [](QDialog& d) { static_cast<FitParam&>(d).ok_button()->click(); });
  script.install();
  // OK without a change re-sends the same statistic and changes nothing else.
  SelectConv_Click(a.context());
  QCOMPARE(calls.calls, QStringList{"set_istat"});
  QCOMPARE(a.m().ConfidenceLevel, 95.0);
  QCOMPARE(a.m().DeltaVariance, 1e-6);

  DialogScript change;
  change.on("FitParam", [](QDialog& dd) {
    auto& d = static_cast<FitParam&>(dd);
    d.prob_option(2)->click();
    d.delvar_option(4)->click();
    d.stat_option(0)->click();
    d.ok_button()->click();
  });
  change.install();
  calls.calls.clear();
  SelectConv_Click(a.context());
  QCOMPARE(calls.calls, QStringList{"set_istat"});
  // The indexes clicked above come back as values: prob 2 is 99, delvar 4 is 10^-(4+4) = 1e-8, and
  // stat 0 is mode 1.
  QCOMPARE(a.m().ConfidenceLevel, 99.0);
  QCOMPARE(a.m().DeltaVariance, 1e-8);
  QCOMPARE(a.m().ErrorStatsMode, 1);

  // Closed by its window's button: nothing changes, the engine is not told.
  DialogScript close;
  close.on("FitParam", [](QDialog& dd) { static_cast<FitParam&>(dd).prob_option(0)->click(); });
  close.install();
  calls.calls.clear();
  SelectConv_Click(a.context());
  QVERIFY(calls.calls.isEmpty());
  // Option 0 was clicked before closing and would have stored 67, so the 99 from the previous step
  // shows that a click alone stores nothing.
  QCOMPARE(a.m().ConfidenceLevel, 99.0);
}

void DialogsOptionsTest::units_dialog_sets_engine_units_and_label() {
  LoadedAnalysis a(three_scans());
  CallLog calls;
  calls.install();
  struct Case {
    int option;  // -1: closed without OK
    QStringList calls;
    QString label;
  };
  // The order matters because the store is carried from case to case: the closed dialog must leave
  // the "(fringe)" of the case before it, and the last case must then replace that label.
  const Case cases[] = {{2, {"set_units"}, "(AU)"},
                        {1, {"set_units"}, "(fringe)"},
                        {-1, {}, "(fringe)"},
                        {0, {"set_units"}, " "}};
  for (const Case& c : cases) {
    DialogScript script;
    script.on("setunits", [&](QDialog& dd) {
      auto& d = static_cast<setunits&>(dd);
      QVERIFY(d.option(0)->isChecked());  // every opening starts at "No units"
      // Leaving the script without pressing OK is what makes this the closed case.
      if (c.option < 0) return;
      d.option(c.option)->click();
      d.ok_button()->click();
    });
    script.install();
    calls.calls.clear();
    run_units_dialog(a.context());
    QCOMPARE(calls.calls, c.calls);
    QCOMPARE(a.m().UnitsLabel, c.label);
  }
}

// The last tab is (sets - 1) / 10 in whole numbers: 12 sets give 11 / 10 = 1, and 31 give 30 / 10
// = 3. Its caption ends at the last loaded set, not at the tab's tenth row, so 31 sets read "31 -
// 31".
void DialogsOptionsTest::factor_tabs_follow_loaded_sets_data() {
  QTest::addColumn<int>("sets");
  QTest::addColumn<int>("last_tab");
  QTest::addColumn<QString>("caption");
  QTest::newRow("3") << 3 << 0 << "1 - 3";
  QTest::newRow("10") << 10 << 0 << "1 - 10";
  QTest::newRow("12") << 12 << 1 << "11 - 12";
  QTest::newRow("31") << 31 << 3 << "31 - 31";
  QTest::newRow("50") << 50 << 4 << "41 - 50";
}

void DialogsOptionsTest::factor_tabs_follow_loaded_sets() {
  QFETCH(int, sets);
  QFETCH(int, last_tab);
  QFETCH(QString, caption);
  auto m = factor_store(sets);
  NewSCFac d(*m);
  QCOMPARE(d.tabs()->tabText(last_tab), caption);
  for (int t = 0; t < 5; ++t) QCOMPARE(d.tabs()->isTabVisible(t), t <= last_tab);
  if (last_tab > 0) QCOMPARE(d.tabs()->tabText(0), QStringLiteral("1 - 10"));
  // A widget on a page that is not current does not count as visible, so the last tab is selected
  // before its rows are checked.
  d.tabs()->setCurrentIndex(last_tab);
  d.show();
  // Every tab caption is in view: the fixed-size dialog is wide enough for
  // the tab bar, so no tab hides behind scroll arrows.
  const QTabBar* bar = d.tabs()->tabBar();
  for (int t = 0; t <= last_tab; ++t)
    QVERIFY2(bar->rect().contains(bar->tabRect(t)), qPrintable(bar->tabText(t)));
  QVERIFY(d.speed_box(sets - 1)->isVisible());
  // Box indexes are zero based, so index "sets" is the first row past the loaded ones. With 50
  // sets there is no such row on the five tabs, hence the condition.
  if (sets < 50) QVERIFY(!d.speed_box(sets)->isVisibleTo(&d));
  QCOMPARE(d.speed_box(0)->text(), QStringLiteral("1.0000000"));
}

// The row is zero based while the message counts from 1, so row 11 is reported as factor 12. The
// speed column selects which of the row's two boxes receives the text.
void DialogsOptionsTest::factor_refusals_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("speed");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("speed not a number") << 1 << true << "abc" << "Illegal Value For Speed Factor 2!";
  QTest::newRow("speed empty") << 0 << true << "" << "Illegal Value For Speed Factor 1!";
  QTest::newRow("conc zero") << 0 << false << "0" << "Illegal Value For Conc. Factor 1!";
  QTest::newRow("conc negative") << 2 << false << "-0.5" << "Illegal Value For Conc. Factor 3!";
  QTest::newRow("conc beyond a double") << 2 << false << "1e999"
                                        << "Illegal Value For Conc. Factor 3!";
  QTest::newRow("two-digit row") << 11 << true << "1..2" << "Illegal Value For Speed Factor 12!";
  QTest::newRow("speed zero") << 0 << true << "0" << "Illegal Value For Speed Factor 1!";
  QTest::newRow("speed negative") << 4 << true << "-1.2" << "Illegal Value For Speed Factor 5!";
  // 1e-320 is above zero but its reciprocal, 1e320, exceeds the largest double (about 1.8e308), so
  // dividing by it would give infinity.
  QTest::newRow("speed too small to divide by") << 1 << true << "1e-320" << "Illegal Value For Speed Factor 2!";
  QTest::newRow("conc too small to divide by") << 1 << false << "1e-320" << "Illegal Value For Conc. Factor 2!";
  // The opposite end: 1e308 is a finite double, but its reciprocal 1e-308 lies below the smallest
  // normal double, about 2.2e-308.
  QTest::newRow("conc with a reciprocal too small") << 0 << false << "1e308" << "Illegal Value For Conc. Factor 1!";
}

void DialogsOptionsTest::factor_refusals() {
  QFETCH(int, row);
  QFETCH(bool, speed);
  QFETCH(QString, text);
  QFETCH(QString, message);
  // Twelve sets are needed so that row 11 exists and sits on the second tab.
  auto m = factor_store(12);
  MessageLog messages;
  messages.install();
  NewSCFac d(*m);
  d.show();
  QLineEdit* box = speed ? d.speed_box(row) : d.conc_box(row);
  box->setText(text);
  d.ok_button()->click();
  // The responder is removed before the comparisons, since a failing one returns from the test at
  // once.
  tolv::desktop::set_message_responder(nullptr);
  QCOMPARE(messages.texts(), QStringList{message});
  QCOMPARE(messages.shown[0].title, QStringLiteral("Input Error"));
  QVERIFY(messages.shown[0].icon == tolv::desktop::MsgIcon::Exclamation);
  QVERIFY(d.isVisible());
  // QDialog::Rejected is 0 as well, so this proves a refusal without closing only together with
  // the visibility check above.
  QCOMPARE(d.result(), 0);
  QCOMPARE(d.focusWidget(), box);
  // Row 11 is on tab 11 / 10 = 1, which was not the open one, so the dialog must bring the
  // offending box into view as well as focus it.
  QCOMPARE(d.tabs()->currentIndex(), row / 10);
  QCOMPARE(m->FactorsChanged, int16_t(0));
}

void DialogsOptionsTest::factor_dialog_stores_nothing_until_every_row_is_valid() {
  auto m = factor_store(3);
  MessageLog messages;
  messages.install();
  NewSCFac d(*m);
  d.show();
  // A valid change in an earlier row than the bad one: storing row by row would let this 2 through
  // before the refusal.
  d.conc_box(0)->setText(QStringLiteral("2"));
  d.speed_box(1)->setText(QStringLiteral("fast"));
  d.ok_button()->click();
  QCOMPARE(m->ConcFactor(0), 1.0);
  QVERIFY(d.isVisible());

  // Blanks around a number are accepted, and the 2 typed earlier is still in its box, so this OK
  // stores both changes.
  d.speed_box(1)->setText(QStringLiteral(" 1.5625 "));
  d.ok_button()->click();
  tolv::desktop::set_message_responder(nullptr);
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QVERIFY(d.factors_changed());
  QCOMPARE(m->ConcFactor(0), 2.0);
  QCOMPARE(m->SpeedFactor(1), 1.5625);
  QCOMPARE(m->FactorsChanged, int16_t(-1));
}

void DialogsOptionsTest::factor_dialog_shows_large_factor_in_exponent_form() {
  auto m = factor_store(2);
  m->ConcFactor(1) = 1.0 / 3.0;  // more digits than the box shows
  {
    // The inner scope ends this dialog before the second one is built, so the second can only show
    // what reached the store.
    NewSCFac d(*m);
    d.conc_box(0)->setText(QStringLiteral("250"));
    d.ok_button()->click();
    QVERIFY(d.factors_changed());
  }
  // A box left as shown keeps the stored value, not the rounded text.
  QCOMPARE(m->ConcFactor(1), 1.0 / 3.0);
  NewSCFac again(*m);
  QCOMPARE(again.conc_box(0)->text(), QStringLiteral("2.50000E+02"));
  QCOMPARE(again.conc_box(1)->text(), QStringLiteral("0.3333333"));
  // OK on untouched boxes must count as no change, although the text 0.3333333 would parse to a
  // number different from the stored 1/3.
  again.ok_button()->click();
  QVERIFY(!again.factors_changed());
}

void DialogsOptionsTest::factor_ok_without_change_leaves_fit_state() {
  LoadedAnalysis a(three_scans());
  a.window().menus().set_fit_plots_enabled(true);
  // Cleared first, so that the -1 checked at the end can only come from this OK.
  a.m().FactorsChanged = 0;
  CallLog calls;
  calls.install();
  DialogScript script;
  script.on("NewSCFac", [](QDialog& d) { static_cast<NewSCFac&>(d).ok_button()->click(); });
  script.install();
  QVERIFY(!run_factor_dialog(a.context(), false));
  QVERIFY(calls.calls.isEmpty());
  QVERIFY(a.window().menus().fit_plots_enabled());
  QCOMPARE(a.m().FactorsChanged, int16_t(-1));  // the next fit lists the factors
}

void DialogsOptionsTest::factor_change_rebuilds_active_data_and_disables_plots() {
  LoadedAnalysis a(three_scans());
  // The menus and the moments flag start in the state the change has to undo; otherwise the checks
  // below would pass without any work being done.
  a.window().menus().set_fit_plots_enabled(true);
  the_plot_state().MomentsDone = -1;
  CallLog calls;
  calls.install();
  DialogScript script;
  script.on("NewSCFac", [](QDialog& dd) {
    auto& d = static_cast<NewSCFac&>(dd);
    d.speed_box(2)->setText(QStringLiteral("2.25"));
    d.ok_button()->click();
  });
  script.install();
  QVERIFY(run_factor_dialog(a.context(), false));
  // The order is part of the check: the data are set up again before the factors are handed over.
  QCOMPARE(calls.calls, (QStringList{"set_isrms", "setup_data", "put_scfactors"}));
  QVERIFY(!a.window().menus().fit_plots_enabled());
  QCOMPARE(the_plot_state().MomentsDone, int16_t(0));
  QCOMPARE(a.m().SpeedFactorAct(2), 2.25);  // the active tables were rebuilt
  double sf[99], cf[99];
  // Reads the factors back from the engine, so the test covers what put_scfactors delivered and
  // not just the front end's own tables.
  tolv::front::engine::get_scfactors(sf, cf);
  QCOMPARE(sf[2], 2.25);
}

// Entry 0 of the flags is K2, entry 1 is K3 and so on, with 1 for common and 0 for separate. The
// same numbering holds for the rows and for chosen().
void DialogsOptionsTest::common_ks_offers_rows_of_the_model() {
  std::array<int, 10> flags{};
  flags[0] = 1;  // K2 common
  NewCommonKs d(flags, 6);
  // Shown first because isVisible is false for every child of a window that is not shown.
  d.show();
  QCOMPARE(d.rows_shown(), 4);
  for (int r = 0; r < 10; ++r) {
    QCOMPARE(d.row_box(r)->isVisible(), r < 4);
    QCOMPARE(d.row_box(r)->isEnabled(), r < 4);
  }
  QVERIFY(d.common_option(0)->isChecked());
  QVERIFY(d.separate_option(1)->isChecked());
  QCOMPARE(d.client_height_twips(), NewCommonKs::kDesignHeight - 2520);
  // The window is shortened when rows are hidden, and OK must move up with it to stay inside.
  QVERIFY(d.ok_button()->geometry().bottom() < d.height());
  // Each row is its own group.
  d.common_option(1)->click();
  QVERIFY(d.common_option(0)->isChecked());
  const auto chosen = d.chosen();
  QCOMPARE(chosen[0], 1);
  QCOMPARE(chosen[1], 1);
  QCOMPARE(chosen[2], 0);
}

void DialogsOptionsTest::common_k_change_clears_every_fit_flag() {
  LoadedAnalysis a(three_scans());
  // The engine starts with every association constant common.
  for (int p = 2; p <= 5; ++p) QCOMPARE(a.m().CommonK(p), 1);
  // While K3 is common, its column shows a cell for set 1 only.
  QVERIFY(!a.cell(2, 3)->isVisible());
  a.window().SelectTheUsual_Click();
  a.fit(1, 3)->setChecked(true);
  // Reading the table puts the ticked boxes into the store, so there are fit flags to clear. It
  // happens before the call log is installed, which keeps its engine calls out of the list
  // compared below.
  QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
  CallLog calls;
  calls.install();
  DialogScript script;
  script.on("NewCommonKs", [](QDialog& dd) {
    auto& d = static_cast<NewCommonKs&>(dd);
    d.separate_option(1)->click();  // K3 becomes separate
    d.ok_button()->click();
  });
  script.install();
  SelectKs_Click(a.context());
  // The table goes to the engine before select_k, so typed values are not lost; the second
  // set_params follows the new choice, and get_params brings the result back.
  QCOMPARE(calls.calls, (QStringList{"set_params", "select_k", "set_params", "get_params"}));
  QCOMPARE(a.m().CommonK(3), 0);
  QCOMPARE(a.m().CommonK(2), 1);
  // All 400 slots are checked in the store and then in the engine, since a flag left in either
  // would disagree with the cleared boxes.
  for (int slot = 0; slot < 400; ++slot) QCOMPARE(a.m().ParamFit(slot), 0);
  const auto engine = LoadedAnalysis::engine_block();
  for (int slot = 0; slot < 400; ++slot) QCOMPARE(engine.vary[slot], 0);
  // The engine's array starts at K2, so K3 is entry 3 - 2 = 1.
  QCOMPARE(engine.samek[1], 0);
  for (int s = 1; s <= 3; ++s) {
    QVERIFY(!a.fit(s, 0)->isChecked());
    QVERIFY(!a.fit(s, 1)->isChecked());
    // The separate column shows a cell for every active data set.
    QVERIFY(a.cell(s, 3)->isVisible());
    QVERIFY(a.fit(s, 3)->isEnabled());
  }
  QVERIFY(!a.general_fit(0)->isChecked());
  // A common column still shows one cell, in the row of loaded set 1.
  QVERIFY(a.cell(1, 2)->isVisible());
  QVERIFY(!a.cell(2, 2)->isVisible());
  QVERIFY(!a.fit(3, 2)->isEnabled());
}

void DialogsOptionsTest::common_k_change_keeps_values_typed_since_last_read() {
  LoadedAnalysis a(three_scans());
  // These texts are typed without a Read_paramtbl, so only the table holds them when the choice is
  // applied.
  a.cell(2, 1)->setText(QStringLiteral("-2.2"));
  a.general(0)->setText(QStringLiteral("0.75"));
  const int flags[10] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  QVERIFY(apply_common_k_choice(a.context(), flags));
  // Four decimals where "-2.2" was typed show that the cell was read and written again, not merely
  // left alone.
  QCOMPARE(a.cell(2, 1)->text(), QStringLiteral("-2.2000"));
  QCOMPARE(a.general(0)->text(), QStringLiteral("0.7500"));
  // The slot function takes the column first and the set second, the reverse of cell(2, 1).
  QCOMPARE(LoadedAnalysis::engine_block().pv[set_param_slot(1, 2)], -2.2);
}

void DialogsOptionsTest::common_k_change_refused_by_table_changes_nothing() {
  LoadedAnalysis a(three_scans());
  a.fit(1, 0)->setChecked(true);
  // Gives store and engine one set fit flag, which a successful change would have cleared.
  QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
  const auto before = LoadedAnalysis::engine_block();
  // Typed after the snapshot, so the table now holds a value that the read inside
  // apply_common_k_choice must refuse.
  a.cell(3, 0)->setText(QStringLiteral("x"));
  MessageLog messages;
  messages.install();
  const int flags[10] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  QVERIFY(!apply_common_k_choice(a.context(), flags));
  QCOMPARE(messages.texts(), QStringList{"Illegal Value for Parameter DeltaY(3)."});
  // flags[2] is 0 and would have made K4 separate.
  QCOMPARE(a.m().CommonK(4), 1);  // the choice did not happen
  QCOMPARE(a.m().ParamFit(0), 1);
  // Comparing the whole block catches a partial hand-over that the single values above would miss.
  QVERIFY(LoadedAnalysis::engine_block() == before);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
TOLV_TEST_MAIN(DialogsOptionsTest)
#include "test_dialogs_options.moc"
