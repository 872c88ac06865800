// Saved parameter sets with the real engine and the example scans: the
// dialog in both modes, the 39 entries, the comments, and a restore into the
// table, the engine and the data sets the entry was saved for.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "test_param_fixture.h"
#include "common/active_data_build.h"
#include "session/parameter_sets_dialog.h"
#include "session/saved_parameter_sets.h"
#include "session/saved_sets_state.h"
#include "main/fit_option_commands.h"
#include "main/main_menus.h"
#include "saved_state_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The cast is unchecked, so the dialog must really be a SaveFit; callers ensure this by passing
// only what a script caught under that name.
SaveFit& as_save_fit(QDialog& d) { return static_cast<SaveFit&>(d); }

// Saves the table's values as an entry under COMMENT through the dialog.
void save_entry(Param1& w, const QString& comment) {
  // The dialog is modal, so the handler has to be in place before the menu command: it fills in
  // and confirms the dialog while trigger() is still running.
  DialogScript script;
  script.on("SaveFit", [&](QDialog& d) {
    as_save_fit(d).NewPar()->setText(comment);
    as_save_fit(d).SavePar()->click();
  });
  script.install();
  w.menus().SavePar->trigger();
  // No hook stays behind for later dialogs. A test that wants its own script must therefore
  // install it after calling this helper.
  set_modal_hook(nullptr);
}

void restore_entry(Param1& w, int row) {
  DialogScript script;
  script.on("SaveFit", [row](QDialog& d) {
    QListWidget* list = as_save_fit(d).ParList();
    // A negative row leaves the list without a selection made here, which is how the case of no
    // choice is tested.
    if (row >= 0) list->setCurrentRow(row);
    // The dialog's SavePar button confirms in both modes; when restoring, it reads "Restore".
    as_save_fit(d).SavePar()->click();
  });
  script.install();
  w.menus().RestPar->trigger();
  set_modal_hook(nullptr);
}

}  // namespace

// LastSavedSet is the index of the newest entry, counted from 0, and -1 when there is none; the
// user sees numbers one higher, so index 0 is entry #01. SavedParamSets takes the value's slot
// first and the entry's index second.
class SavedSetsTest : public QObject {
  Q_OBJECT

 private slots:
  void without_entries() {
    LoadedAnalysis a(three_scans());
    MessageLog messages;
    messages.install();
    DialogScript script;
    QStringList listed;
    QString caption, label;
    // The widgets are read while the dialog is open and copied into locals, since the checks run
    // after it has closed.
    script.on("SaveFit", [&](QDialog& d) {
      caption = d.windowTitle();
      label = as_save_fit(d).ParLabel()->text();
      for (int i = 0; i < as_save_fit(d).ParList()->count(); ++i) listed << as_save_fit(d).ParList()->item(i)->text();
      as_save_fit(d).IsCancel()->click();
    });
    script.install();
    a.window().menus().RestPar->trigger();
    QCOMPARE(messages.texts(), QStringList{"NO Parameter Sets To Restore!"});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Restore Error"));
    // The script is already installed, so an empty list proves that the refused restore opened no
    // dialog at all.
    QVERIFY(script.opened.empty());

    // Taken after the refused restore, so the comparison below concerns the cancelled save alone.
    const QStringList out_before = a.output_lines();
    a.window().menus().SavePar->trigger();
    QCOMPARE(caption, QStringLiteral("Save Parameters"));
    QCOMPARE(label, QStringLiteral("Enter Comment String for Current Set of Parameters"));
    QCOMPARE(listed, QStringList{" NO SAVED PARAMETER SETS"});
    QCOMPARE(the_saved_sets().LastSavedSet, int16_t(-1));  // cancel saves nothing
    QCOMPARE(a.output_lines(), out_before);
  }

  void an_entry_holds_the_table_as_typed_and_its_comment() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    m.SpeedFactor(1) = 1.5625;
    // Brings the values held by active position into line with the changed factor before the entry
    // is saved; the entry keeps factors by active position.
    SetupActiveData();
    a.cell(2, 1)->setText(QStringLiteral("-1.5"));  // typed, not yet read
    QString default_comment;
    DialogScript script;
    script.on("SaveFit", [&](QDialog& d) {
      default_comment = as_save_fit(d).NewPar()->text();
      as_save_fit(d).SavePar()->click();
    });
    script.install();
    a.window().menus().SavePar->trigger();

    const SavedSetsState& saved = the_saved_sets();
    QCOMPARE(default_comment, QStringLiteral("Comments"));
    QCOMPARE(saved.LastSavedSet, int16_t(0));
    // The two index orders are opposite: cell(2, 1) is parameter 2 of set 1, and its slot is
    // set_param_slot(1, 2).
    QCOMPARE(saved.SavedParamSets[set_param_slot(1, 2)][0], -1.5);
    QCOMPARE(saved.SavedParamSets[307][0], 1.5625);  // speed factor of active position 2
    QCOMPARE(saved.SavedParamSets[358][0], 1.0);     // concentration factor of position 3
    QCOMPARE(saved.SavedParamSets[408][0], 1.0);     // Ln K2 common, as the engine starts
    // A line is a blank, the number, a colon and a blank, then the comment padded to 80
    // characters: "Comments" has 8, so 72 blanks follow. The number is not aligned, as entry 12
    // below also has just one blank before it.
    QCOMPARE(saved_entry_line(0), QStringLiteral(" 1: Comments") + QString(72, u' '));
    // Picks the three lines before the last element of the list: with 10 elements, those at
    // indexes 6, 7 and 8.
    QCOMPARE(a.output_lines().mid(a.output_lines().size() - 4, 3),
             (QStringList{" ", "Saved current parameters as entry #01.", " "}));
    QCOMPARE(m.Params(set_param_slot(1, 2)), 0.0);  // the store itself is not changed

    // A long comment keeps its first 80 characters; entry 12's line.
    const QString long_comment = QString(79, u'x') + QStringLiteral("yz");
    save_entry(a.window(), long_comment);
    QCOMPARE(saved.SavedSetComment(1), long_comment.left(80));
    // Pretends that eleven entries exist, so the next save lands at index 11, which is entry 12.
    the_saved_sets().LastSavedSet = 10;
    save_entry(a.window(), QStringLiteral("twelfth"));
    QVERIFY(saved_entry_line(11).startsWith(QStringLiteral(" 12: twelfth ")));
  }

  // An untouched cell keeps the stored value's digits, not the table's few.
  void an_entry_keeps_fitted_values_whole() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    m.Params(set_param_slot(1, 1)) = -1.789004;
    // The value goes into the store and the engine first, then the table is set up again, so the
    // cell shows it without anyone having typed there. Cells show four decimals (0.45 appears as
    // 0.4500), so an entry built from the cell's text would lose the last digits of -1.789004.
    engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
    a.window().Setup_paramtbl();
    save_entry(a.window(), QStringLiteral("fitted"));
    QCOMPARE(the_saved_sets().SavedParamSets[set_param_slot(1, 1)][0], -1.789004);
  }

  void a_refused_cell_saves_nothing() {
    LoadedAnalysis a(three_scans());
    MessageLog messages;
    messages.install();
    // This script has no handlers; it is there to show that the bad cell stops the command before
    // the dialog opens.
    DialogScript script;
    script.install();
    a.general(0)->setText(QStringLiteral("x"));
    a.window().menus().SavePar->trigger();
    QCOMPARE(messages.texts(), QStringList{"Illegal Value for Parameter Sigma."});
    QVERIFY(script.opened.empty());
    QCOMPARE(the_saved_sets().LastSavedSet, int16_t(-1));
  }

  void the_thirty_ninth_entry_is_the_last() {
    LoadedAnalysis a(three_scans());
    // Index 37 is entry 38, so one more save fills index 38, entry #39, and the next must be
    // refused without a dialog.
    the_saved_sets().LastSavedSet = 37;
    save_entry(a.window(), QStringLiteral("last"));
    QCOMPARE(the_saved_sets().LastSavedSet, int16_t(38));
    QVERIFY(a.output_lines().contains(QStringLiteral("Saved current parameters as entry #39.")));
    MessageLog messages;
    messages.install();
    DialogScript script;
    script.install();
    a.window().menus().SavePar->trigger();
    QCOMPARE(messages.texts(), QStringList{"38 Sets Saved Already!  You Have Maxed Out The Array!\n\r"
                                           "I Never Thought Anyone Would Try To Save That Many!"});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Error Saving Parameters"));
    QVERIFY(script.opened.empty());
    QCOMPARE(the_saved_sets().LastSavedSet, int16_t(38));
  }

  // A restore brings the values, the common-K choice and the factors back,
  // into the table and the engine alike.
  void a_restore_reaches_the_table_the_engine_and_the_data_sets() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    a.cell(1, 2)->setText(QStringLiteral("0.45"));
    a.cell(3, 1)->setText(QStringLiteral("-1.75"));
    m.SpeedFactor(2) = 2.25;
    SetupActiveData();
    save_entry(a.window(), QStringLiteral("good start"));

    // Afterwards: other values, Ln K2 separate, another factor.
    const int separate[10] = {0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    QVERIFY(apply_common_k_choice(a.context(), separate));
    a.cell(3, 1)->setText(QStringLiteral("0"));
    // Reads the typed 0 out of the table, so the restore has more to replace than the text of a
    // cell.
    QCOMPARE(a.window().Read_paramtbl(), int16_t(0));
    m.SpeedFactor(2) = 3.0;
    SetupActiveData();
    // Switched on by hand, so that finding the plots disabled at the end shows the restore did it.
    a.window().menus().set_fit_plots_enabled(true);

    MessageLog messages;
    messages.install();
    DialogScript script;
    QString caption, button, label;
    // Starts as true so that the check below fails if the handler never runs.
    bool comment_shown = true;
    script.on("SaveFit", [&](QDialog& d) {
      caption = d.windowTitle();
      button = as_save_fit(d).SavePar()->text();
      label = as_save_fit(d).ParLabel()->text();
      comment_shown = as_save_fit(d).NewPar()->isVisible();
      as_save_fit(d).ParList()->setCurrentRow(0);
      as_save_fit(d).SavePar()->click();
    });
    script.install();
    a.window().menus().RestPar->trigger();

    QVERIFY(messages.shown.empty());
    QCOMPARE(caption, QStringLiteral("Restore Parameters"));
    QCOMPARE(button, QStringLiteral("Restore"));
    QCOMPARE(label, QStringLiteral("Select Parameter Set To Restore"));
    QVERIFY(!comment_shown);
    QCOMPARE(m.CommonK(2), 1);
    // With Ln K2 common again, set 2 has no value of its own for it, so its cell is hidden.
    QVERIFY(!a.cell(2, 2)->isVisible());
    QCOMPARE(a.cell(1, 2)->text(), QStringLiteral("0.4500"));
    QCOMPARE(a.cell(3, 1)->text(), QStringLiteral("-1.7500"));
    const LoadedAnalysis::EngineBlock engine = LoadedAnalysis::engine_block();
    QCOMPARE(engine.pv[set_param_slot(1, 3)], -1.75);
    QCOMPARE(engine.samek[0], 1);
    QCOMPARE(m.SpeedFactor(2), 2.25);
    QCOMPARE(m.SpeedFactorAct(2), 2.25);
    // get_scfactors receives bare pointers without a length, so both buffers must have their full
    // size beforehand.
    std::vector<double> sf(TOLV_SET_TABLE), cf(TOLV_SET_TABLE);
    engine::get_scfactors(sf.data(), cf.data());
    QCOMPARE(sf[2], 2.25);
    QCOMPARE(m.FactorsChanged, int16_t(-1));
    QVERIFY(!a.window().menus().fit_plots_enabled());
    QVERIFY(a.output_lines().contains(QStringLiteral("Restored parameters from entry #01.")));
  }

  void a_restore_says_when_the_active_sets_differ() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    m.SpeedFactor(1) = 1.5625;
    SetupActiveData();
    save_entry(a.window(), QStringLiteral("all three"));
    // Put back to 1.0 so that a later 1.5625 can come only from the entry.
    m.SpeedFactor(1) = 1.0;
    // DataSetActive counts data sets from 1 while SpeedFactor counts from 0: this turns off data
    // set 2, the very one whose factor is SpeedFactor(1).
    m.DataSetActive(2) = 0;
    SetupActiveData();
    MessageLog messages;
    messages.install();
    restore_entry(a.window(), 0);
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY(messages.texts()[0].startsWith(QStringLiteral("The Active Data Sets Are Not Those of Entry #01!")));
    // The factor goes back to the data set it was saved for, inactive now.
    QCOMPARE(m.SpeedFactor(1), 1.5625);
    // Restoring by position instead of by data set would put 1.5625 here, on data set 3.
    QCOMPARE(m.SpeedFactorAct(1), 1.0);  // active position 2 is data set 3
  }

  void a_restore_without_a_choice_changes_nothing() {
    LoadedAnalysis a(three_scans());
    save_entry(a.window(), QStringLiteral("one"));
    // Typed after the save, so a restore of the entry would overwrite it. The text must stay
    // exactly "-3", not even rewritten with four decimals.
    a.cell(1, 1)->setText(QStringLiteral("-3"));
    MessageLog messages;
    messages.install();
    restore_entry(a.window(), -1);
    QCOMPARE(messages.texts(), QStringList{"NO Parameter Set Was Selected!"});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Restore Selection Error"));
    QCOMPARE(a.cell(1, 1)->text(), QStringLiteral("-3"));
    QVERIFY(!a.output_lines().contains(QStringLiteral("Restored parameters from entry #01.")));
  }
};

TOLV_TEST_MAIN(SavedSetsTest)
#include "saved_sets_test.moc"
