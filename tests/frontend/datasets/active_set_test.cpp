// The choice of the active data sets through its dialog, with the real
// engine: what the dialog offers, what OK stores (flags, cells, Edit Data
// items, the common constant's cell, the rebuild, the fit out of date, the
// limits switched off), and the refusal of an empty choice that changes
// nothing, in the program or in the engine.
#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "front_test_main.h"

#include "common/data_set_pages.h"
#include "datasets/active_set_command.h"
#include "datasets/global_limits.h"
#include "datasets/new_select_ds_dialog.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The cast is not checked at run time. It holds because the scripts below pass on only the dialog
// they know as "NewSelectDS".
NewSelectDS& dialog_of(QDialog& d) { return static_cast<NewSelectDS&>(d); }

// Ticks go to the rows from the top, and rows beyond the list keep their state. Rows count from 0
// and data sets from 1, so {false, true, true} clears set 1 and ticks sets 2 and 3.
void tick(QDialog& d, std::initializer_list<bool> ticks) {
  int r = 0;
  for (bool t : ticks) dialog_of(d).pages()->row(r++)->setChecked(t);
}

// Chooses TICKS and presses OK.
DialogScript::Answer choose(std::initializer_list<bool> ticks) {
  return [ticks](QDialog& d) {
    tick(d, ticks);
    // Presses the real button, so the dialog's own check of the choice runs and can keep it open.
    dialog_of(d).IsOK()->click();
  };
}

}  // namespace

class ActiveSetTest : public QObject {
  Q_OBJECT
 private slots:
  void the_dialog_offers_every_loaded_set_with_its_flag() {
    LoadedAnalysis a(three_scans());
    a.m().DataSetActive(2) = 0;
    DialogScript script;
    QStringList captions;
    QString ticks;
    int shown = 0;
    // Only gathers what the dialog shows. QCOMPARE returns from the function it stands in, so
    // inside the callback a failure would not end the test.
    script.on("NewSelectDS", [&](QDialog& d) {
      DataSetPages* pages = dialog_of(d).pages();
      shown = pages->rows_shown();
      for (int r = 0; r < shown; ++r) {
        captions << pages->row(r)->text();
        ticks += pages->row(r)->isChecked() ? u'v' : u'-';
      }
    });
    script.install();
    a.window().menus().DoSelectDS->trigger();
    QCOMPARE(script.opened, std::vector<QString>{QStringLiteral("NewSelectDS")});
    QCOMPARE(shown, 3);
    // Set 2 was switched off in the store above, hence the dash in the middle.
    QCOMPARE(ticks, QStringLiteral("v-v"));
    for (int s = 1; s <= 3; ++s) QCOMPARE(captions[s - 1], DataSetPages::row_caption(s, three_scans()[s - 1]));
  }

  void ok_stores_the_choice_and_rebuilds() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    QVERIFY(is_common_column(m, 2));  // the engine starts with common constants
    // Switched on first, so that finding them off afterwards shows that the choice put the fit out
    // of date.
    a.window().menus().set_fit_plots_enabled(true);
    CallLog calls;
    DialogScript script;
    script.on("NewSelectDS", [&](QDialog& d) {
      // Installed once the dialog is open, so the list holds only the engine calls that OK causes.
      calls.install();
      choose({false, true, true})(d);
    });
    script.install();
    a.window().menus().DoSelectDS->trigger();
    CallLog::uninstall();

    QCOMPARE(m.DataSetActive(1), int16_t(0));
    // A flag is -1 for an active set and 0 for an inactive one.
    QCOMPARE(m.DataSetActive(2), int16_t(-1));
    QCOMPARE(m.NumActiveSets, 2);
    // Active positions close up over the inactive set: with set 1 out, position 1 belongs to
    // loaded set 2.
    QCOMPARE(m.ActiveSetOrigin(1), 2);
    QCOMPARE(m.NumFitPoints, m.PointsInSet(2) + m.PointsInSet(3));
    QCOMPARE(calls.calls, (QStringList{"setup_data", "put_scfactors", "set_isrms"}));
    QVERIFY(!a.window().menus().fit_plots_enabled());
    // Set 1's cells are out of use, except the common constant's cell.
    QVERIFY(!a.cell(1, 0)->isEnabled());
    QVERIFY(!a.fit(1, 1)->isEnabled());
    // The common constant has its one cell in row 1 whatever set 1's flag, so it must stay usable
    // for sets 2 and 3.
    QVERIFY(a.cell(1, 2)->isEnabled());
    QVERIFY(a.fit(1, 2)->isEnabled());
    QVERIFY(a.cell(1, 2)->isVisibleTo(&a.window()));
    QVERIFY(a.cell(2, 0)->isEnabled());
    MainMenus& menus = a.window().menus();
    QVERIFY(!menus.DSChoice[0]->isEnabled());
    QVERIFY(menus.DSChoice[1]->isEnabled());
  }

  void an_empty_choice_is_refused_and_changes_nothing() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    // A limit is set because an accepted choice would switch it off; finding 2.0 afterwards shows
    // that the refusal came first.
    m.UpperLimit = 2.0;
    a.window().menus().set_fit_plots_enabled(true);
    MessageLog messages;
    messages.install();
    const auto engine_before = LoadedAnalysis::engine_block();
    CallLog calls;
    bool stayed = false;
    DialogScript script;
    script.on("NewSelectDS", [&](QDialog& d) {
      calls.install();
      choose({false, false, false})(d);
      // Read inside the callback, while the dialog is still up; after the callback it is closed.
      stayed = d.isVisible();
      // Then the close box: nothing is stored either.
    });
    script.install();
    a.window().menus().DoSelectDS->trigger();
    CallLog::uninstall();

    QVERIFY(stayed);
    QCOMPARE(messages.texts(), QStringList{"You MUST Select At Least One DataSet!"});
    QCOMPARE(messages.shown[0].title, QStringLiteral("DataSet Select Error"));
    QVERIFY(calls.calls.isEmpty());
    for (int s = 1; s <= 3; ++s) QCOMPARE(m.DataSetActive(s), int16_t(-1));
    QCOMPARE(m.NumActiveSets, 3);
    QCOMPARE(m.UpperLimit, 2.0);
    QVERIFY(a.cell(1, 0)->isEnabled());
    QVERIFY(a.window().menus().DSChoice[0]->isEnabled());
    QVERIFY(a.window().menus().fit_plots_enabled());
    // The engine's own block is compared too, since the store alone would not show a change made
    // there.
    QVERIFY(LoadedAnalysis::engine_block() == engine_before);
  }

  void set_limits_are_switched_off_with_the_notice() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    DialogScript script;
    script.on("NewSelectDS", choose({true, true, false}));
    script.install();
    a.window().menus().DoSelectDS->trigger();
    QCOMPARE(script.opened, std::vector<QString>{QStringLiteral("NewSelectDS")});  // no notice

    m.LowerLimit = 0.3;
    // A fresh script starts with an empty list of opened dialogs, so the notice must appear as the
    // second entry, after the choice itself.
    DialogScript again;
    again.on("NewSelectDS", choose({true, true, false}));  // no change: still rebuilt
    again.install();
    a.window().menus().DoSelectDS->trigger();
    QCOMPARE(again.opened, (std::vector<QString>{QStringLiteral("NewSelectDS"), QStringLiteral("ResetLim")}));
    QCOMPARE(m.LowerLimit, kNoLowerLimit);
    // Only the lower limit had been set, yet both must end at their "no limit" values.
    QCOMPARE(m.UpperLimit, kNoUpperLimit);
    QCOMPARE(m.NumFitPoints, m.PointsInSet(1) + m.PointsInSet(2));
  }
};

TOLV_TEST_MAIN(ActiveSetTest)
#include "active_set_test.moc"
