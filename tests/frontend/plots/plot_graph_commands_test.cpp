// The plot commands of the main window against the real engine: the data
// sets and species each choice sends, the moments and concentration files
// written once per fit, and what reaches the plot window (or does not).
#include <memory>
#include <set>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "test_param_fixture.h"
#include "common/data_set_pages.h"
#include "main/dialogs/errstats.h"
#include "main/dialogs/new_sc_fac.h"
#include "main/dialogs/setunits.h"
#include "main/fit_command.h"
#include "front_test_main.h"
#include "plots/dialogs/new_ds_to_plot.h"
#include "plots/dialogs/new_sel_c_plot.h"
#include "plots/dialogs/set_color2.h"
#include "plots/dialogs/sigma2mw.h"
#include "plots/discard_mode.h"
#include "plots/plot_display.h"
#include "plots/plot_legend.h"
#include "plots/plot_state.h"
#include "plots/plot_tables.h"
#include "plots/plot_window.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

QStringList six_scans() { return three_scans() + three_scans(); }

// The analysis with the plot state of a fresh program; the plot window and
// the legend close with it.
class PlotSession {
 public:
  explicit PlotSession(const QStringList& files) {
    reset_plot_state();
    reset_plot_tables();
    forget_discard_plot_files_sent();
    analysis_ = std::make_unique<LoadedAnalysis>(files);
  }
  ~PlotSession() {
    unload_plot_legend();
    unload_plot_window();
    analysis_.reset();
  }
  LoadedAnalysis& a() { return *analysis_; }
  MainMenus& menus() { return analysis_->window().menus(); }

  // A whole fit of the examples: the usual parameters and Ln K2, the speed
  // factors of the run, full error statistics.
  void fit() {
    LoadedAnalysis& a = *analysis_;
    a.window().SelectTheUsual_Click();
    a.cell(1, 2)->setText(QStringLiteral("0.3"));
    a.fit(1, 2)->setChecked(true);
    a.general(0)->setText(QStringLiteral("0.7"));
    for (int s = 1; s <= a.m().NumDataSets; ++s) a.cell(s, 1)->setText(QStringLiteral("-2"));
    DialogScript script;
    script.on("setunits", [](QDialog& d) { static_cast<setunits&>(d).ok_button()->click(); });
    script.on("NewSCFac", [](QDialog& dd) {
      auto& d = static_cast<NewSCFac&>(dd);
      d.speed_box(1)->setText(QStringLiteral("1.5625"));
      d.speed_box(2)->setText(QStringLiteral("2.25"));
      d.ok_button()->click();
    });
    script.on("Errstats", [](QDialog& d) { static_cast<Errstats&>(d).yes_option()->click(); });
    script.install();
    FitIt_Click(a.context());
    set_modal_hook(nullptr);
  }

 private:
  std::unique_ptr<LoadedAnalysis> analysis_;
};

// The curves of the plot on screen: every symbol code read.
std::set<int> shown_curves() {
  const PlotTables& t = the_plot_tables();
  std::set<int> codes;
  for (int i = 1; i <= t.PlotNumPoints; ++i)
    if (t.PlotCode(i) >= 1) codes.insert(t.PlotCode(i));
  return codes;
}

// The engine calls of the plot commands; the plot window's axis rounding
// (tkrnd2) is its own business.
QStringList plot_calls(const CallLog& log) {
  QStringList calls = log.calls;
  calls.removeAll(QStringLiteral("tkrnd2"));
  return calls;
}

int count_of(const QStringList& calls, const QString& name) {
  return static_cast<int>(calls.count(name));
}

DialogScript::Answer tick_and_ok(std::vector<int> rows) {
  return [rows](QDialog& dd) {
    auto& d = static_cast<NewDSToPlot&>(dd);
    for (int r : rows) d.pages()->row(r)->click();
    d.ok_button()->click();
  };
}

void plot_all(QDialog& d) { static_cast<NewDSToPlot&>(d).plot_all_button()->click(); }

void species_ok(QDialog& d) { static_cast<NewSelCPlot&>(d).ok_button()->click(); }

}  // namespace

class PlotGraphCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void raw_data_of_the_ticked_sets();
  void plot_all_sends_every_active_set();
  void closed_or_empty_data_set_choice_plots_nothing();
  void kept_plots_are_numbered_in_the_working_folder();
  void deviations_after_a_fit();
  void moments_are_written_once_per_fit();
  void a_new_factor_rewrites_only_the_moments_file();
  void moment_graph_never_shows_the_fit_plot_written_before_it();
  void species_list_and_remembered_choice();
  void species_graph_refused_by_the_engine();
  void species_dialog_closed_cancels_the_graph();
  void plot_window_opens_the_legend_and_the_colours();
};

void PlotGraphCommandsTest::raw_data_of_the_ticked_sets() {
  PlotSession s(six_scans());
  DialogScript script;
  script.on("NewDSToPlot", tick_and_ok({1, 4}));
  script.install();
  CallLog calls;
  calls.install();
  s.menus().RawDat->trigger();
  QCOMPARE(plot_calls(calls), (QStringList{"put_plotlist", "pc_plot"}));
  QCOMPARE(the_plot_state().PlotKind, 1);
  QCOMPARE(the_plot_state().UsePlotList, -1);
  QVERIFY(plot_window_if_loaded());
  QVERIFY(plot_window_if_loaded()->isVisible());
  QCOMPARE(shown_curves(), (std::set<int>{2, 5}));
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("CONC vs XI")));
}

void PlotGraphCommandsTest::plot_all_sends_every_active_set() {
  PlotSession s(six_scans());
  s.a().m().DataSetActive(5) = 0;  // the first four of the loaded sets are active
  s.a().m().DataSetActive(6) = 0;
  SetupActiveData();
  QCOMPARE(s.a().m().NumActiveSets, 4);
  DialogScript script;
  script.on("NewDSToPlot", plot_all);
  script.install();
  s.menus().RawDat->trigger();
  QCOMPARE(shown_curves(), (std::set<int>{1, 2, 3, 4}));
}

void PlotGraphCommandsTest::closed_or_empty_data_set_choice_plots_nothing() {
  PlotSession s(three_scans());
  for (bool close_box : {true, false}) {
    DialogScript script;
    if (!close_box) script.on("NewDSToPlot", tick_and_ok({}));
    script.install();
    CallLog calls;
    calls.install();
    s.menus().RawDat->trigger();
    QCOMPARE(script.opened, std::vector<QString>{"NewDSToPlot"});
    QVERIFY(calls.calls.isEmpty());
    QVERIFY(!plot_window_if_loaded());
  }
}

void PlotGraphCommandsTest::kept_plots_are_numbered_in_the_working_folder() {
  PlotSession s(three_scans());
  DialogScript script;
  script.on("NewDSToPlot", plot_all);
  script.install();
  s.menus().RawDat->trigger();  // discarded: it waits in the temporary file
  QVERIFY(QFile::exists(s.a().work_path(QStringLiteral("~curvna~.tmp"))));
  QVERIFY(!QFile::exists(s.a().work_path(QStringLiteral("plot_000.dat"))));
  s.menus().SavePlots->trigger();  // "Save Plot Files": keep the later ones
  s.menus().RawDat->trigger();
  s.menus().RawDat->trigger();
  QVERIFY(QFile::exists(s.a().work_path(QStringLiteral("plot_000.dat"))));
  QVERIFY(QFile::exists(s.a().work_path(QStringLiteral("plot_001.dat"))));
  QVERIFY(!QFile::exists(s.a().work_path(QStringLiteral("PLOT.DAT"))));
}

void PlotGraphCommandsTest::deviations_after_a_fit() {
  PlotSession s(three_scans());
  QVERIFY(!s.menus().DevInd->isEnabled());
  s.fit();
  QVERIFY(s.menus().fit_plots_enabled());
  DialogScript script;
  script.on("NewDSToPlot", plot_all);
  script.install();
  s.menus().DevDep->trigger();
  QCOMPARE(the_plot_state().PlotKind, 3);
  QCOMPARE(shown_curves(), (std::set<int>{1, 2, 3}));
  QVERIFY(the_plot_tables().PlotSubtitle.contains(QStringLiteral("DEV"), Qt::CaseInsensitive));
}

void PlotGraphCommandsTest::moments_are_written_once_per_fit() {
  PlotSession s(three_scans());
  s.fit();
  DialogScript script;
  script.on("NewDSToPlot", tick_and_ok({0, 2}));
  script.install();
  CallLog calls;
  calls.install();
  s.menus().MomGraph[0]->trigger();
  // Before any data or deviation plot the data-set choice asks pc_plot for
  // kind 0; whatever that writes, the moment graph is what is shown.
  QCOMPARE(the_plot_state().PlotKind, 0);
  QCOMPARE(plot_calls(calls), (QStringList{"moments", "put_plotlist", "pc_plot", "mom_graph"}));
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("Number-Ave Sigmas vs. POSITION")));
  QCOMPARE(shown_curves(), (std::set<int>{1, 3}));  // a moment curve has its data set's code
  s.menus().MomGraph[4]->trigger();
  QCOMPARE(count_of(calls.calls, "moments"), 1);
  QCOMPARE(count_of(calls.calls, "mom_graph"), 2);
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("Weight-Ave Sigmas vs. CONC")));

  // A new fit has the moments file written again.
  s.fit();
  script.install();
  s.menus().MomGraph[1]->trigger();
  QCOMPARE(count_of(calls.calls, "moments"), 2);
}

void PlotGraphCommandsTest::a_new_factor_rewrites_only_the_moments_file() {
  PlotSession s(three_scans());
  s.fit();
  DialogScript script;
  script.on("NewDSToPlot", plot_all);
  script.on("NewSelCPlot", species_ok);
  script.on("Sigma2MW", [](QDialog& dd) {
    auto& d = static_cast<Sigma2MW&>(dd);
    d.factor_box()->setText(QStringLiteral("2.5"));
    d.ok_button()->click();
  });
  script.install();
  s.menus().MomGraph[0]->trigger();
  s.menus().ConGraph[0]->trigger();
  CallLog calls;
  calls.install();
  s.menus().DoPlotMW->trigger();
  s.menus().MomGraph[1]->trigger();
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("Weight-Ave MW vs. POSITION")));
  s.menus().ConGraph[1]->trigger();
  QCOMPARE(plot_calls(calls), (QStringList{"set_sig2mw", "moments", "put_plotlist", "pc_plot",
                                     "mom_graph", "put_plotlist", "con_graph"}));
  // Molecular weights of the moments file follow the factor.
  QFile moments(s.a().work_path(QStringLiteral("~momfile.tmp")));
  QVERIFY(moments.open(QIODevice::ReadOnly));
  QVERIFY(moments.readAll().contains("Factor used to divide SIGMAs: 2.500000E+00"));
}

void PlotGraphCommandsTest::moment_graph_never_shows_the_fit_plot_written_before_it() {
  PlotSession s(three_scans());
  s.fit();
  MessageLog messages;
  messages.install();
  DialogScript script;
  script.on("NewDSToPlot", plot_all);
  script.install();
  s.menus().RawDat->trigger();
  const QString raw_subtitle = the_plot_tables().PlotSubtitle;
  // The moments file is gone: the engine writes no moment graph, and the
  // fit plot the data-set choice had written must not stand in for it.
  the_plot_state().MomentsDone = -1;
  QFile::remove(s.a().work_path(QStringLiteral("~momfile.tmp")));
  s.menus().MomGraph[2]->trigger();
  QCOMPARE(messages.texts(), QStringList{kNoPlotMade.text});
  QCOMPARE(the_plot_tables().PlotSubtitle, raw_subtitle);
  QVERIFY(!QFile::exists(s.a().work_path(QStringLiteral("PLOT.DAT"))));
}

void PlotGraphCommandsTest::species_list_and_remembered_choice() {
  PlotSession s(three_scans());
  s.fit();
  DialogScript script;
  script.on("NewSelCPlot", [](QDialog& dd) {
    auto& d = static_cast<NewSelCPlot&>(dd);
    QCOMPARE(d.species_box(4)->text(), QStringLiteral("N(5) = 6.000"));
    d.pages()->row(1)->click();
    d.species_box(2)->click();  // N(3) unticked
    d.ok_button()->click();
  });
  script.install();
  CallLog calls;
  calls.install();
  s.menus().ConGraph[0]->trigger();
  QCOMPARE(plot_calls(calls), (QStringList{"moments", "put_plotlist", "con_graph"}));
  QCOMPARE(the_plot_state().ConPlotDS, 2);
  QCOMPARE(the_plot_state().SpeciesSel(2), 0);
  QCOMPARE(the_plot_state().SpeciesSel(3), 1);
  // The engine names the species it was sent; only the monomer and the
  // dimer of the example have curves.
  QVERIFY(s.a().output_lines().contains(QStringLiteral(" for the following species:  1  2  4  5")));
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("Species concentration vs. POSITION")));

  DialogScript again;
  again.on("NewSelCPlot", [](QDialog& dd) {
    auto& d = static_cast<NewSelCPlot&>(dd);
    QVERIFY(!d.species_box(2)->isChecked());
    QCOMPARE(d.pages()->ticked_rows(), std::vector<int>{0});  // the first set again
    d.ok_button()->click();
  });
  again.install();
  s.menus().ConGraph[4]->trigger();
  QCOMPARE(count_of(calls.calls, "moments"), 1);
  QCOMPARE(the_plot_state().ConPlotDS, 1);
}

void PlotGraphCommandsTest::species_graph_refused_by_the_engine() {
  PlotSession s(three_scans());
  s.fit();
  MessageLog messages;
  messages.install();
  DialogScript script;
  script.on("NewSelCPlot", species_ok);
  script.install();
  s.menus().ConGraph[0]->trigger();
  const QString shown = the_plot_tables().PlotTitle;
  // No species ticked: the engine has no points to graph.
  DialogScript none;
  none.on("NewSelCPlot", [](QDialog& dd) {
    auto& d = static_cast<NewSelCPlot&>(dd);
    for (int i = 0; i < 5; ++i) d.species_box(i)->setChecked(false);
    d.ok_button()->click();
  });
  none.install();
  s.menus().ConGraph[2]->trigger();
  QCOMPARE(messages.texts(), QStringList{"Plotting Error!  Plot Cancelled!"});
  QCOMPARE(messages.shown[0].title, QStringLiteral("Plot Error"));
  QCOMPARE(the_plot_tables().PlotTitle, shown);
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("Species concentration vs. POSITION")));
}

void PlotGraphCommandsTest::species_dialog_closed_cancels_the_graph() {
  PlotSession s(three_scans());
  s.fit();
  // The last plot list held data sets.
  DialogScript script;
  script.on("NewDSToPlot", tick_and_ok({2}));
  script.install();
  s.menus().RawDat->trigger();
  CallLog calls;
  calls.install();
  s.menus().ConGraph[0]->trigger();  // closed by its close box
  QCOMPARE(calls.calls, QStringList{"moments"});
  QCOMPARE(the_plot_state().ConPlotDS, 1);
  QVERIFY(the_plot_tables().PlotSubtitle.startsWith(QStringLiteral("CONC vs XI")));
}

void PlotGraphCommandsTest::plot_window_opens_the_legend_and_the_colours() {
  PlotSession s(three_scans());
  DialogScript script;
  script.on("NewDSToPlot", plot_all);
  script.on("SetColor2", [](QDialog& dd) {
    auto& d = static_cast<SetColor2&>(dd);
    d.preset(1)->trigger();  // By10s
    d.ok_button()->click();
  });
  script.install();
  s.menus().RawDat->trigger();
  Plotit& p = *plot_window_if_loaded();
  p.ShowIt->trigger();
  QVERIFY(legend_shown());
  QVERIFY(!p.ShowIt->isEnabled());
  p.SetNewColors->trigger();
  QCOMPARE(script.opened.back(), QStringLiteral("SetColor2"));
  QCOMPARE(the_plot_state().SetColorIndex(3), int16_t{1});
  QCOMPARE(the_plot_state().SetColorIndex(50), int16_t{5});
  plot_legend()->close();
  QCoreApplication::processEvents();
  QVERIFY(!legend_shown());
  QVERIFY(p.ShowIt->isEnabled());
}

TOLV_TEST_MAIN(PlotGraphCommandsTest)
#include "plot_graph_commands_test.moc"
