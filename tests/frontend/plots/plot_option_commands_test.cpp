// The plot options of the main window's menus against the real engine: the
// molecular-weight toggle and its factor, the zero-line twins, saving or
// discarding plot files, scaled or direct values and the baseline
// correction.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "test_param_fixture.h"
#include "front_test_main.h"
#include "plots/dialogs/ch_var_off.h"
#include "plots/dialogs/plot_scales.h"
#include "plots/dialogs/sigma2mw.h"
#include "plots/discard_mode.h"
#include "plots/plot_option_commands.h"
#include "plots/plot_state.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

QStringList moment_captions(const MainMenus& menus) {
  QStringList captions;
  for (QAction* a : menus.MomGraph) captions << a->text();
  return captions;
}

QStringList sigma_captions() {
  QStringList c;
  for (const char* s : MainMenus::kMomentCaptions) c << QString::fromLatin1(s);
  return c;
}

// Starts from the sigma captions and replaces entries 0 to 8, so a comparison with this list also
// checks that the toggle leaves the later captions alone.
QStringList mw_captions() {
  QStringList c = sigma_captions();
  for (int i = 0; i < 9; ++i) c[i] = QString::fromLatin1(kMWCaptions[static_cast<std::size_t>(i)]);
  return c;
}

// Works through the dialog's own box and button, so the text passes the dialog's validation just
// as typed input would. The cast has no check: the handler must be registered under "Sigma2MW". A
// refused text leaves the dialog open when this returns.
void enter_factor(QDialog& d, const QString& text) {
  auto& dialog = static_cast<Sigma2MW&>(d);
  dialog.factor_box()->setText(text);
  dialog.ok_button()->click();
}

}  // namespace

// Each test loads its own analysis and triggers menu actions on the real main window. DialogScript
// answers dialogs by name while trigger() is still running, so it has to be installed first.
// CallLog is installed after the load, so the exact list comparisons cover just the engine calls
// the test itself causes.
class PlotOptionCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void molecular_weights_ask_for_the_factor_once();
  void conversion_factor_first_means_the_toggle_does_not_ask();
  void a_new_factor_clears_only_the_moments_file();
  void a_refused_or_closed_factor_dialog_keeps_the_factor();
  void zero_line_items_are_twins();
  void save_or_discard_names_the_other_choice();
  void scales_go_to_the_engine_deviations_first();
  void scale_dialog_closed_sends_nothing();
  void variable_offset_dialog();
};

void PlotOptionCommandsTest::molecular_weights_ask_for_the_factor_once() {
  LoadedAnalysis a(three_scans());
  MainMenus& menus = a.window().menus();
  QCOMPARE(menus.DoPlotMW->text(), QStringLiteral("Plot Molecular Weights"));
  QCOMPARE(moment_captions(menus), sigma_captions());
  // The mark is remembered because this item shows its state by its text: both triggers below must
  // leave the mark as they found it.
  const bool mark = menus.DoPlotMW->isChecked();

  DialogScript script;
  script.on("Sigma2MW", [](QDialog& d) { enter_factor(d, QStringLiteral("2")); });
  script.install();
  CallLog calls;
  calls.install();
  menus.DoPlotMW->trigger();
  QCOMPARE(script.opened, std::vector<QString>{"Sigma2MW"});
  QCOMPARE(calls.calls, QStringList{"set_sig2mw"});
  QCOMPARE(menus.DoPlotMW->text(), QStringLiteral("Plot Sigmas"));
  QCOMPARE(moment_captions(menus), mw_captions());
  // Flags in the plot state hold -1 for on and 0 for off, so a comparison with 1 would fail here.
  QCOMPARE(the_plot_state().PlotMolWeights, -1);
  QCOMPARE(the_plot_state().SigmaToMWFactor, 2.0);
  QCOMPARE(menus.DoPlotMW->isChecked(), mark);

  menus.DoPlotMW->trigger();
  // The script and the log accumulate, so an unchanged count of one shows that going back to
  // sigmas neither asks for a factor nor sends one.
  QCOMPARE(script.opened.size(), std::size_t{1});
  QCOMPARE(calls.calls, QStringList{"set_sig2mw"});
  QCOMPARE(menus.DoPlotMW->text(), QStringLiteral("Plot Molecular Weights"));
  QCOMPARE(moment_captions(menus), sigma_captions());
  QCOMPARE(the_plot_state().PlotMolWeights, 0);
  QCOMPARE(menus.DoPlotMW->isChecked(), mark);
}

void PlotOptionCommandsTest::conversion_factor_first_means_the_toggle_does_not_ask() {
  LoadedAnalysis a(three_scans());
  MainMenus& menus = a.window().menus();
  DialogScript script;
  script.on("Sigma2MW", [](QDialog& d) { enter_factor(d, QStringLiteral("3")); });
  script.install();
  // Setting the factor through its own item counts as having been asked. The toggle that follows
  // therefore opens nothing, and one dialog name stands for two triggers.
  menus.SetSigma2MW->trigger();
  menus.DoPlotMW->trigger();
  QCOMPARE(script.opened, std::vector<QString>{"Sigma2MW"});
  QCOMPARE(menus.DoPlotMW->text(), QStringLiteral("Plot Sigmas"));
  // The factor dialog can still be asked for directly.
  menus.SetSigma2MW->trigger();
  QCOMPARE(script.opened.size(), std::size_t{2});
}

void PlotOptionCommandsTest::a_new_factor_clears_only_the_moments_file() {
  LoadedAnalysis a(three_scans());
  PlotState& plot = the_plot_state();
  // Both results are marked as done by hand, so that the checks below can tell which of them a new
  // factor makes out of date.
  plot.MomentsDone = -1;
  plot.ConcMomentsDone = -1;
  DialogScript script;
  script.on("Sigma2MW", [](QDialog& d) { enter_factor(d, QStringLiteral("2.5")); });
  script.install();
  a.window().menus().SetSigma2MW->trigger();
  QCOMPARE(plot.SigmaToMWFactor, 2.5);
  QCOMPARE(plot.MomentsDone, int16_t{0});
  QCOMPARE(plot.ConcMomentsDone, int16_t{-1});
  // The factor 2.5 is reported in exponent form with six decimals, as 2.500000E+00. The leading
  // blank and the two blanks after the colon are part of the expected text.
  QVERIFY(a.output_lines().contains(
      QStringLiteral(" Factor used to convert SIGMAs to MW is now:  2.500000E+00")));
}

void PlotOptionCommandsTest::a_refused_or_closed_factor_dialog_keeps_the_factor() {
  LoadedAnalysis a(three_scans());
  MessageLog messages;
  messages.install();
  PlotState& plot = the_plot_state();
  plot.MomentsDone = -1;
  DialogScript script;
  // A refused factor leaves the dialog open; the user then closes it.
  script.on("Sigma2MW", [](QDialog& d) { enter_factor(d, QStringLiteral("-4")); });
  script.install();
  CallLog calls;
  calls.install();
  a.window().menus().SetSigma2MW->trigger();
  QCOMPARE(messages.texts(), QStringList{"Illegal Value For Factor!"});
  // The factor keeps its starting value of 1, and moments computed with it still hold, so their
  // flag must stay at -1.
  QCOMPARE(plot.SigmaToMWFactor, 1.0);
  QCOMPARE(plot.MomentsDone, int16_t{-1});
  // The factor goes to the engine whether or not it changed.
  QCOMPARE(calls.calls, QStringList{"set_sig2mw"});
  QVERIFY(a.output_lines().contains(
      QStringLiteral(" Factor used to convert SIGMAs to MW is now:  1.000000E+00")));
}

void PlotOptionCommandsTest::zero_line_items_are_twins() {
  LoadedAnalysis a(three_scans());
  MainMenus& menus = a.window().menus();
  QVERIFY(!menus.DoPlotZero->isChecked() && !menus.DoPlotZeroC->isChecked());
  // Both items act on one state. Switching on with the first, off with the second and on again
  // with the second shows that either can do both and that the marks stay equal.
  menus.DoPlotZero->trigger();
  QVERIFY(menus.DoPlotZero->isChecked() && menus.DoPlotZeroC->isChecked());
  QCOMPARE(the_plot_state().PlotZeroLine, -1);
  menus.DoPlotZeroC->trigger();
  QVERIFY(!menus.DoPlotZero->isChecked() && !menus.DoPlotZeroC->isChecked());
  QCOMPARE(the_plot_state().PlotZeroLine, 0);
  menus.DoPlotZeroC->trigger();
  QVERIFY(menus.DoPlotZero->isChecked() && menus.DoPlotZeroC->isChecked());
}

void PlotOptionCommandsTest::save_or_discard_names_the_other_choice() {
  LoadedAnalysis a(three_scans());
  MainMenus& menus = a.window().menus();
  QCOMPARE(menus.SavePlots->text(), QStringLiteral("Save Plot Files"));
  // The optional has to hold a value: by the time an analysis is loaded, the engine has already
  // been told to discard.
  QCOMPARE(discard_plot_files_sent(), std::optional<bool>(true));
  CallLog calls;
  calls.install();
  menus.SavePlots->trigger();
  // The text names what the next click will do. "Discard Plot Files" thus goes with a flag of 0,
  // meaning that files are being kept at present.
  QCOMPARE(menus.SavePlots->text(), QStringLiteral("Discard Plot Files"));
  QCOMPARE(the_plot_state().DiscardPlotFiles, int16_t{0});
  QCOMPARE(calls.calls, QStringList{"set_saveplot"});
  QCOMPARE(discard_plot_files_sent(), std::optional<bool>(false));
  menus.SavePlots->trigger();
  QCOMPARE(menus.SavePlots->text(), QStringLiteral("Save Plot Files"));
  QCOMPARE(the_plot_state().DiscardPlotFiles, int16_t{-1});
  QCOMPARE(discard_plot_files_sent(), std::optional<bool>(true));
}

void PlotOptionCommandsTest::scales_go_to_the_engine_deviations_first() {
  LoadedAnalysis a(three_scans());
  PlotState& plot = the_plot_state();
  DialogScript script;
  script.on("ScConc", [](QDialog& d) {
    auto& s = static_cast<PlotScales&>(d);
    // On failure the check macro returns from this lambda and not from the test, so the dialog is
    // left without an OK and the later comparisons still run.
    QVERIFY(s.direct_option()->isChecked());
    s.scaled_option()->click();
    s.ok_button()->click();
  });
  script.on("ScDevs", [](QDialog& d) {
    auto& s = static_cast<PlotScales&>(d);
    QCOMPARE(s.scaled_option()->text(), QStringLiteral("Plot Scaled Deviations"));
    s.ok_button()->click();
  });
  script.install();
  CallLog calls;
  calls.install();
  a.window().menus().ScCon->trigger();
  QCOMPARE(plot.ScaleConcPlot, -1);
  QCOMPARE(plot.ScaleDevPlot, 0);
  a.window().menus().ScDev->trigger();
  QCOMPARE(plot.ScaleDevPlot, 0);
  // The second OK changed no option and is sent all the same, hence two entries.
  QCOMPARE(calls.calls, (QStringList{"setscplot", "setscplot"}));
  QCOMPARE(script.opened, (std::vector<QString>{"ScConc", "ScDevs"}));
}

void PlotOptionCommandsTest::scale_dialog_closed_sends_nothing() {
  LoadedAnalysis a(three_scans());
  DialogScript script;
  // The other option is picked but OK is not pressed. Until then the choice lives in the dialog
  // alone, so neither the plot state nor the engine may see it.
  script.on("ScConc", [](QDialog& d) { static_cast<PlotScales&>(d).scaled_option()->click(); });
  script.install();
  CallLog calls;
  calls.install();
  a.window().menus().ScCon->trigger();
  QCOMPARE(the_plot_state().ScaleConcPlot, 0);
  QVERIFY(calls.calls.isEmpty());
}

void PlotOptionCommandsTest::variable_offset_dialog() {
  LoadedAnalysis a(three_scans());
  // The starting value of -1 is what makes the dialog open with Yes checked. Choosing No then has
  // to store 0.
  QCOMPARE(the_plot_state().CorrectOffsets, -1);
  DialogScript script;
  script.on("ChVarOff", [](QDialog& d) {
    auto& c = static_cast<ChVarOff&>(d);
    QVERIFY(c.yes_option()->isChecked());
    c.no_option()->click();
    c.ok_button()->click();
  });
  script.install();
  CallLog calls;
  calls.install();
  a.window().menus().VarOff->trigger();
  QCOMPARE(the_plot_state().CorrectOffsets, 0);
  QCOMPARE(calls.calls, QStringList{"change_var_off"});
}

// The Q_OBJECT class is defined in this source file, so its moc output must be included below,
// after the class, or the program would not link.
TOLV_TEST_MAIN(PlotOptionCommandsTest)
#include "plot_option_commands_test.moc"
