// The plot choice and plot option dialogs on their own: what each one offers
// when it opens, what its buttons choose, and what closing it otherwise
// leaves alone.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "common/data_set_pages.h"
#include "front_test_main.h"
#include "front_test_support.h"
#include "plots/dialogs/ch_var_off.h"
#include "plots/dialogs/new_ds_to_plot.h"
#include "plots/dialogs/new_sel_c_plot.h"
#include "plots/dialogs/plot_scales.h"
#include "plots/dialogs/sigma2mw.h"

using namespace tolv::front;

namespace {

// The numbers start at 1, so set_names(2) gives /runs/scan1.dat and /runs/scan2.dat.
QStringList set_names(int n) {
  QStringList names;
  for (int i = 1; i <= n; ++i) names << QStringLiteral("/runs/scan%1.dat").arg(i);
  return names;
}

// The usual model's N2..N5 as the engine starts them.
const std::vector<double> kDefaultStoichiometries{2.0, 3.0, 4.0, 6.0};

// Ten flags, 1 for ticked and 0 for not. The entry at index 0 belongs to species 1.
NewSelCPlot::SpeciesSelection first_five() { return {1, 1, 1, 1, 1, 0, 0, 0, 0, 0}; }

}  // namespace

// The dialogs are opened with show() and not exec(), so no inner event loop holds up the test. The
// widgets are clicked directly, and result() and the choice are read from the dialog object after
// it has closed.
class PlotDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void data_sets_ok_takes_the_ticked_rows();
  void data_sets_plot_all_ignores_the_ticks();
  void data_sets_ok_without_a_tick_chooses_nothing();
  void data_sets_close_box_chooses_nothing();

  void species_dialog_offers_the_model_species();
  void species_dialog_preselects_the_first_set();
  void species_ok_sends_ticked_species_and_remembers_them();
  void species_close_box_cancels();
  void species_beyond_the_engine_are_never_chosen();

  void factor_shown_in_its_pattern_data();
  void factor_shown_in_its_pattern();
  void factor_refusals_data();
  void factor_refusals();
  void factor_accepted();

  void scales_start_at_the_current_flag_data();
  void scales_start_at_the_current_flag();
  void offsets_start_at_the_current_flag_and_ok_takes_the_choice();
};

// Rows count from 0 and data sets from 1, so ticking rows 1 and 4 has to give sets 2 and 5.
void PlotDialogsTest::data_sets_ok_takes_the_ticked_rows() {
  NewDSToPlot d(set_names(6));
  d.show();
  d.pages()->row(1)->click();
  d.pages()->row(4)->click();
  d.ok_button()->click();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.chosen(), (std::vector<int>{2, 5}));
}

void PlotDialogsTest::data_sets_plot_all_ignores_the_ticks() {
  NewDSToPlot d(set_names(4));
  d.show();
  d.plot_all_button()->click();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.chosen(), (std::vector<int>{1, 2, 3, 4}));

  // The same button with one row ticked: the tick must not narrow the choice to set 3.
  NewDSToPlot ticked(set_names(4));
  ticked.show();
  ticked.pages()->row(2)->click();
  ticked.plot_all_button()->click();
  QCOMPARE(ticked.chosen(), (std::vector<int>{1, 2, 3, 4}));
}

// Pressing OK with nothing ticked counts as a cancel. The dialog closes with Rejected, so a caller
// that looks only at the result never goes on with an empty choice.
void PlotDialogsTest::data_sets_ok_without_a_tick_chooses_nothing() {
  NewDSToPlot d(set_names(3));
  d.show();
  d.ok_button()->click();
  QVERIFY(!d.isVisible());
  QCOMPARE(d.result(), int(QDialog::Rejected));
  QVERIFY(d.chosen().empty());
}

void PlotDialogsTest::data_sets_close_box_chooses_nothing() {
  NewDSToPlot d(set_names(3));
  d.show();
  d.pages()->row(0)->click();
  // QDialog turns a close into a reject, so the ticked row does not make the result Accepted.
  d.close();
  QCOMPARE(d.result(), int(QDialog::Rejected));
}

void PlotDialogsTest::species_dialog_offers_the_model_species() {
  // The list of stoichiometries begins with N2, so its four values make five species. The first
  // caption, N(1) = 1.000, has no value in the list.
  NewSelCPlot d(set_names(2), kDefaultStoichiometries, first_five());
  const QStringList expected{"N(1) = 1.000", "N(2) = 2.000", "N(3) = 3.000", "N(4) = 4.000",
                             "N(5) = 6.000"};
  for (int i = 0; i < NewSelCPlot::kSpeciesBoxes; ++i) {
    // The dialog is not shown in this test, so isVisible() would be false for every box.
    // isHidden() tells the boxes that were hidden on purpose from those that would appear.
    QCOMPARE(d.species_box(i)->isHidden(), i >= 5);
    if (i < 5) {
      QCOMPARE(d.species_box(i)->text(), expected[i]);
      QVERIFY(d.species_box(i)->isChecked());
    }
  }
  QCOMPARE(NewSelCPlot::species_caption(3, 2.5004), QStringLiteral("N(3) = 2.500"));
  // At three decimals -0.0001 rounds to zero, and plain number formatting would leave the sign as
  // "-0.000". The caption must not show it.
  QCOMPARE(NewSelCPlot::species_caption(2, -0.0001), QStringLiteral("N(2) = 0.000"));
}

// The dialog chooses a single data set. It opens with row 0 ticked, and a click on row 11 has to
// move the choice to set 12 instead of adding to it.
void PlotDialogsTest::species_dialog_preselects_the_first_set() {
  NewSelCPlot d(set_names(12), kDefaultStoichiometries, first_five());
  QCOMPARE(d.pages()->ticked_rows(), std::vector<int>{0});
  d.show();
  d.pages()->row(11)->click();
  d.ok_button()->click();
  QCOMPARE(d.chosen_data_set(), 12);
}

void PlotDialogsTest::species_ok_sends_ticked_species_and_remembers_them() {
  NewSelCPlot d(set_names(3), kDefaultStoichiometries, first_five());
  d.show();
  d.species_box(2)->click();  // N(3) unticked
  d.ok_button()->click();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.chosen_data_set(), 1);
  // Box 2 stands for species 3, so unticking it leaves species 1, 2, 4 and 5.
  QCOMPARE(d.chosen_species(), (std::vector<int>{1, 2, 4, 5}));
  const NewSelCPlot::SpeciesSelection remembered = d.species_selection();
  QCOMPARE(remembered, (NewSelCPlot::SpeciesSelection{1, 1, 0, 1, 1, 0, 0, 0, 0, 0}));

  // Feeding the returned selection to a second dialog checks that its format is the one the
  // constructor takes, so the choice can be carried from one opening to the next.
  NewSelCPlot again(set_names(3), kDefaultStoichiometries, remembered);
  QVERIFY(!again.species_box(2)->isChecked());
  QVERIFY(again.species_box(3)->isChecked());
}

void PlotDialogsTest::species_close_box_cancels() {
  NewSelCPlot d(set_names(3), kDefaultStoichiometries, first_five());
  d.show();
  d.species_box(0)->click();
  d.close();
  QCOMPARE(d.result(), int(QDialog::Rejected));
  // Four boxes are still ticked at this point, but after a cancel the list of chosen species must
  // be empty.
  QVERIFY(d.chosen_species().empty());
}

void PlotDialogsTest::species_beyond_the_engine_are_never_chosen() {
  // A model of more general parameters than the engine's, and a remembered
  // choice that ticks hidden boxes: the hidden state is kept, but only
  // species 1..5 reach the engine.
  NewSelCPlot d(set_names(1), {2, 3, 4, 5, 6, 7}, {1, 0, 0, 0, 1, 1, 1, 0, 0, 1});
  // Six stoichiometries would reach up to N(7), yet the box of species 6 stays hidden.
  QVERIFY(d.species_box(5)->isHidden());
  d.show();
  d.ok_button()->click();
  // The flags passed in tick species 1, 5, 6, 7 and 10. Of these only 1 and 5 lie within the first
  // five.
  QCOMPARE(d.chosen_species(), (std::vector<int>{1, 5}));
  // All ten flags come back as they were given, so pressing OK does not wipe the ticks of the
  // hidden boxes.
  QCOMPARE(d.species_selection(), (NewSelCPlot::SpeciesSelection{1, 0, 0, 0, 1, 1, 1, 0, 0, 1}));
}

// 1 and 99.5 are shown with seven decimals, 250 and 0.005 in exponent form with five. The rows
// therefore lie on both sides of each change of pattern: one between 99.5 and 250, the other
// between 0.005 and 1.
void PlotDialogsTest::factor_shown_in_its_pattern_data() {
  QTest::addColumn<double>("factor");
  QTest::addColumn<QString>("shown");
  QTest::newRow("one") << 1.0 << "1.0000000";
  QTest::newRow("250") << 250.0 << "2.50000E+02";
  QTest::newRow("just below 100") << 99.5 << "99.5000000";
  QTest::newRow("small") << 0.005 << "5.00000E-03";
}

void PlotDialogsTest::factor_shown_in_its_pattern() {
  QFETCH(double, factor);
  QFETCH(QString, shown);
  Sigma2MW d(factor);
  // The box is filled by the constructor, so its text can be read without showing the dialog.
  QCOMPARE(d.factor_box()->text(), shown);
}

void PlotDialogsTest::factor_refusals_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("not a number") << "abc";
  QTest::newRow("empty") << "";
  QTest::newRow("zero") << "0";
  QTest::newRow("negative") << "-2.5";
  // This has the form of a number, but the largest double is about 1.8E+308, so the conversion
  // overflows.
  QTest::newRow("too large for a double") << "1e999";
}

void PlotDialogsTest::factor_refusals() {
  QFETCH(QString, text);
  // This has to exist before OK is clicked, since the message box that the click raises is
  // answered and recorded through it.
  tolv::test::DialogAnswers answers;
  Sigma2MW d(1.5);
  d.show();
  d.factor_box()->setText(text);
  d.ok_button()->click();
  QCOMPARE(answers.messages().size(), std::size_t{1});
  QCOMPARE(answers.messages()[0].text, QStringLiteral("Illegal Value For Factor!"));
  QCOMPARE(answers.messages()[0].title, QStringLiteral("Error in New Value"));
  QVERIFY(answers.messages()[0].icon == tolv::desktop::MsgIcon::Exclamation);
  // A refusal keeps the dialog open, puts back the factor it started with and selects the whole
  // text, so that the next key typed replaces it. The chosen value stays 1.5 as well.
  QVERIFY(d.isVisible());
  QCOMPARE(d.factor_box()->text(), QStringLiteral("1.5000000"));
  QCOMPARE(d.factor_box()->selectedText(), QStringLiteral("1.5000000"));
  QCOMPARE(d.chosen(), 1.5);
}

void PlotDialogsTest::factor_accepted() {
  tolv::test::DialogAnswers answers;
  Sigma2MW d(1.0);
  d.show();
  // Blanks around the number are allowed and must not lead to the refusal tested above.
  d.factor_box()->setText(QStringLiteral(" 2.5 "));
  d.ok_button()->click();
  QVERIFY(answers.messages().empty());
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.chosen(), 2.5);
}

// The flag is -1 for scaled and 0 for direct. The four rows pair both flags with both kinds of
// values.
void PlotDialogsTest::scales_start_at_the_current_flag_data() {
  QTest::addColumn<bool>("concentrations");
  QTest::addColumn<int>("flag");
  QTest::newRow("concentrations scaled") << true << -1;
  QTest::newRow("concentrations direct") << true << 0;
  QTest::newRow("deviations scaled") << false << -1;
  QTest::newRow("deviations direct") << false << 0;
}

void PlotDialogsTest::scales_start_at_the_current_flag() {
  QFETCH(bool, concentrations);
  QFETCH(int, flag);
  PlotScales d(concentrations ? PlotScales::Values::Concentrations : PlotScales::Values::Deviations,
               flag);
  // One class serves both dialogs. The kind of values decides the object name and the end of the
  // option's caption.
  QCOMPARE(d.objectName(), concentrations ? QStringLiteral("ScConc") : QStringLiteral("ScDevs"));
  QVERIFY(d.scaled_option()->text().endsWith(concentrations ? "Concentrations" : "Deviations"));
  QCOMPARE(d.scaled_option()->isChecked(), flag == -1);
  QCOMPARE(d.direct_option()->isChecked(), flag == 0);
  d.show();
  (flag == -1 ? d.direct_option() : d.scaled_option())->click();
  d.ok_button()->click();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  // The option clicked is the one that was not set at the start, so -1 must become 0 and 0 must
  // become -1. A dialog that just handed back its starting flag would fail.
  QCOMPARE(d.chosen(), flag == -1 ? 0 : -1);
}

void PlotDialogsTest::offsets_start_at_the_current_flag_and_ok_takes_the_choice() {
  // Here -1 means yes and 0 means no. The second dialog further down checks the other starting
  // flag.
  ChVarOff d(-1);
  QVERIFY(d.yes_option()->isChecked());
  d.show();
  d.no_option()->click();
  d.ok_button()->click();
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.chosen(), 0);
  ChVarOff off(0);
  QVERIFY(off.no_option()->isChecked());
}

TOLV_TEST_MAIN(PlotDialogsTest)
#include "plot_dialogs_test.moc"
