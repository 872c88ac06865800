// The fit command end to end with the real engine: what it checks first,
// the dialogs before the first fit, the order of its engine calls for a
// first fit, a later fit, an interrupted fit and both answers to the
// error-statistics question, the fit log's factor table, the plot menus it
// enables, and a whole fit of the example scans whose table agrees with the
// engine's final table in the output file.
#include <algorithm>
#include <cmath>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include "common/analysis_events.h"
#include "main/dialogs/errstats.h"
#include "main/dialogs/new_sc_fac.h"
#include "main/dialogs/setunits.h"
#include "main/fit_command.h"
#include "main/main_menus.h"
#include "test_param_fixture.h"
#include "tolv_messages.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

void press_ok(QDialog& d) {
  if (auto* units = qobject_cast<setunits*>(&d)) units->ok_button()->click();
  if (auto* factors = qobject_cast<NewSCFac*>(&d)) factors->ok_button()->click();
  if (auto* errstats = qobject_cast<Errstats*>(&d)) errstats->ok_button()->click();
}

void press_yes(QDialog& d) { static_cast<Errstats&>(d).yes_option()->click(); }

// One line of the engine's final table; a fixed parameter has no limits.
struct TableLine {
  double value = 0;
  double lower = 0;
  double upper = 0;
};

// The engine's final table: the line written for each slot name.
QMap<QString, TableLine> final_table(const QStringList& out) {
  QMap<QString, TableLine> lines;
  const int head = static_cast<int>(out.lastIndexOf(" FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"));
  for (int i = head + 1; head >= 0 && i < out.size(); ++i) {
    const QString& line = out[i];
    if (line.size() < 37 || line.mid(37, 3) != QStringLiteral("  (")) break;
    TableLine t;
    t.value = line.mid(22, 15).trimmed().toDouble();
    t.lower = line.mid(40, 15).trimmed().toDouble();
    t.upper = line.mid(60, 15).trimmed().toDouble();
    lines.insert(line.mid(1, 20).trimmed(), t);
  }
  return lines;
}

// Whether X agrees with the seven significant digits the table shows.
bool as_printed(double x, double printed) {
  return std::fabs(x - printed) <= 1e-6 * std::fabs(printed) + 1e-300;
}

// Presses Escape at the engine's first look at the key.
int32_t escape_at_once(void*, int32_t vkey) { return vkey == TOLV_VK_ESCAPE ? 1 : 0; }

}  // namespace

class FitCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void nothing_to_fit_data();
  void nothing_to_fit();
  void first_fit_then_later_fit();
  void refused_value_ends_before_the_hand_over();
  void factor_table_lists_every_active_set();
  void interrupted_fit_skips_the_statistics();
  void whole_fit_of_the_examples_matches_the_output_file();
  void no_data_to_fit_data();
  void no_data_to_fit();
  void unwritable_output_file_is_reported_in_the_fit_and_told_once_data();
  void unwritable_output_file_is_reported_in_the_fit_and_told_once();
};

// Without a point to fit the engine would only put its start values into
// the table; the fit is refused before the first fit's dialogs.
void FitCommandTest::no_data_to_fit_data() {
  QTest::addColumn<bool>("empty_file");
  QTest::addColumn<QString>("says");
  QTest::newRow("no data set") << false << QStringLiteral("No Data Set Is Loaded");
  QTest::newRow("a data set without points") << true << QStringLiteral("Have No Points");
}

void FitCommandTest::no_data_to_fit() {
  QFETCH(bool, empty_file);
  QFETCH(QString, says);
  QTemporaryDir dir;
  QStringList files;
  if (empty_file) {
    files << dir.filePath(QStringLiteral("empty.dat"));
    QFile f(files[0]);
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  LoadedAnalysis a(files);
  a.window().SelectTheUsual_Click();
  if (empty_file) a.fit(1, 0)->setChecked(true);
  MessageLog messages;
  messages.install();
  CallLog calls;
  calls.install();
  DialogScript script;
  script.install();
  fit_log()->add_line(QStringLiteral("kept"));
  a.window().menus().FitIt->trigger();
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QVERIFY(messages.shown[0].text.startsWith(QStringLiteral("NO Data to Fit!")));
  QVERIFY2(messages.shown[0].text.contains(says), qPrintable(messages.shown[0].text));
  QCOMPARE(messages.shown[0].title, QStringLiteral("Data Error"));
  QVERIFY(script.opened.empty());
  QVERIFY(calls.calls.isEmpty());
  QCOMPARE(a.m().FitInitDone, int16_t(0));
  QVERIFY(fit_log_lines().contains("kept"));
}

// The output file stops taking lines before a fit.  The engine reports it
// once, during the first fit's set-up or the later fit's hand-over; either
// way the report stands in that fit's log, and a message tells it once.
void FitCommandTest::unwritable_output_file_is_reported_in_the_fit_and_told_once_data() {
  QTest::addColumn<QString>("file");  // "gone": a file whose folder was removed
  QTest::addColumn<bool>("before_first_fit");
  QTest::newRow("folder gone before the first fit") << QStringLiteral("gone") << true;
  QTest::newRow("full disk before the first fit") << QStringLiteral("/dev/full") << true;
  QTest::newRow("folder gone before a later fit") << QStringLiteral("gone") << false;
}

void FitCommandTest::unwritable_output_file_is_reported_in_the_fit_and_told_once() {
  QFETCH(QString, file);
  QFETCH(bool, before_first_fit);
  LoadedAnalysis a(three_scans());
  example_start(a);
  MessageLog messages;
  messages.install();
  DialogScript script;
  script.on("setunits", press_ok);
  script.on("NewSCFac", example_factors);
  script.on("Errstats", press_ok);
  script.install();
  if (!before_first_fit) {
    FitIt_Click(a.context());
    QVERIFY(messages.shown.empty());
  }

  QDir folder(a.work_path(QStringLiteral("gone")));
  QString name = file;
  if (file == QStringLiteral("gone")) {
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    name = folder.filePath(QStringLiteral("out.log"));
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly));
  }
  a.m().OutFileName = name;
  hand_output_name_to_engine();
  if (file == QStringLiteral("gone")) QVERIFY(folder.removeRecursively());

  FitIt_Click(a.context());
  const QStringList log = fit_log_lines();
  QCOMPARE(log.value(0), QStringLiteral(" OUTPUT FILE :: ") + name);
  const QString report = QStringLiteral("ERROR in writing output file: ") + name;
  QVERIFY2(std::any_of(log.begin(), log.end(), [&](const QString& l) { return l.trimmed() == report; }),
           qPrintable(log.join('\n')));
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QCOMPARE(messages.shown[0].title, QStringLiteral("Output File Error"));
  QVERIFY(messages.shown[0].text.contains(name));
  // The fit itself went on.
  QVERIFY(std::fabs(a.m().Params(general_param_slot(0)) - 0.8) < 0.02);

  FitIt_Click(a.context());
  QCOMPARE(messages.shown.size(), std::size_t(1));
}

void FitCommandTest::nothing_to_fit_data() {
  QTest::addColumn<bool>("hidden_common_ticked");
  QTest::newRow("no box ticked") << false;
  QTest::newRow("only a hidden common-K cell ticked") << true;
}

void FitCommandTest::nothing_to_fit() {
  QFETCH(bool, hidden_common_ticked);
  LoadedAnalysis a(three_scans());
  if (hidden_common_ticked) a.fit(2, 2)->setChecked(true);
  MessageLog messages;
  messages.install();
  CallLog calls;
  calls.install();
  DialogScript script;
  script.install();
  a.window().menus().FitIt->trigger();
  QCOMPARE(messages.texts(), QStringList{"You MUST Fit At Least One Parameter"});
  QCOMPARE(messages.shown[0].title, QStringLiteral("Parameter Error"));
  QVERIFY(script.opened.empty());
  QVERIFY(calls.calls.isEmpty());
  QCOMPARE(a.m().FitInitDone, int16_t(0));
}

void FitCommandTest::first_fit_then_later_fit() {
  LoadedAnalysis a(three_scans());
  QCOMPARE(a.window().menus().FitIt->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  QVERIFY(!a.window().menus().fit_plots_enabled());
  example_start(a);
  CallLog calls;
  calls.install();
  DialogScript first;
  first.on("setunits", press_ok);
  first.on("NewSCFac", example_factors);
  first.on("Errstats", press_ok);  // NO, as preselected
  first.install();
  FitIt_Click(a.context());

  QCOMPARE(first.opened, (std::vector<QString>{"setunits", "NewSCFac", "Errstats"}));
  QCOMPARE(calls.calls,
           (QStringList{"set_units", "set_isrms", "setup_data", "put_scfactors", "check_init",
                        "set_params", "setup_data", "setfit", "setfit", "oktoplot", "get_params"}));
  QCOMPARE(a.m().FitInitDone, int16_t(-1));
  QCOMPARE(a.m().FactorsChanged, int16_t(0));
  QCOMPARE(a.m().FullErrorStats, int16_t(0));
  const QStringList log = fit_log_lines();
  QCOMPARE(log.value(0), QStringLiteral(" OUTPUT FILE :: ") + a.m().OutFileName);
  const int header = static_cast<int>(log.indexOf(" I   SFactor     CFactor"));
  QVERIFY(header > 0);
  QCOMPARE(log[header - 1], QStringLiteral(" "));
  QCOMPARE(log[header + 2], QStringLiteral(" 02 1.5625E+00  1.0000E+00  "));
  QCOMPARE(log[header + 4], QStringLiteral(" "));
  // NO: no confidence limits.
  for (int slot = 0; slot < 400; ++slot) {
    QCOMPARE(a.m().Params(slot, ParamVector::kLower), 0.0);
    QCOMPARE(a.m().Params(slot, ParamVector::kUpper), 0.0);
  }
  QCOMPARE(a.window().menus().fit_plots_enabled(), a.m().OkToPlot != 0);
  QVERIFY(a.m().OkToPlot != 0);

  // A later fit shows no first-fit dialog and lists no factor table.
  calls.calls.clear();
  DialogScript later;
  bool log_disabled_during_question = false;
  later.on("Errstats", [&](QDialog& d) {
    log_disabled_during_question = !fit_log()->isEnabled();
    press_yes(d);
  });
  later.install();
  FitIt_Click(a.context());
  QCOMPARE(later.opened, std::vector<QString>{"Errstats"});
  QCOMPARE(calls.calls, (QStringList{"set_params", "setup_data", "setfit", "setfit", "oktoplot",
                                     "get_params"}));
  QVERIFY(!fit_log_lines().contains(" I   SFactor     CFactor"));
  QCOMPARE(a.m().FullErrorStats, int16_t(1));
  // YES: the fitted parameters have limits around their values.
  const int sigma = general_param_slot(0);
  QVERIFY(a.m().Params(sigma, ParamVector::kLower) < a.m().Params(sigma));
  QVERIFY(a.m().Params(sigma, ParamVector::kUpper) > a.m().Params(sigma));
  QCOMPARE(a.m().Params(general_param_slot(1), ParamVector::kLower), 0.0);  // N2 fixed
  QVERIFY(a.window().menus().fit_plots_enabled());

  QVERIFY(log_disabled_during_question);
  QVERIFY(fit_log()->isEnabled());

  // Confirming the factor dialog, even unchanged, lists the table again.
  DialogScript factors;
  factors.on("NewSCFac", press_ok);
  factors.on("Errstats", press_ok);
  factors.install();
  a.window().menus().ChSCFact->trigger();
  FitIt_Click(a.context());
  QCOMPARE(factors.opened, (std::vector<QString>{"NewSCFac", "Errstats"}));
  QVERIFY(fit_log_lines().contains(" I   SFactor     CFactor"));

  // Out of date again: the plot commands wait for the next fit.
  calls.calls.clear();
  announce_points_changed();
  QCOMPARE(calls.calls, QStringList{"set_isrms"});
  QVERIFY(!a.window().menus().fit_plots_enabled());
}

void FitCommandTest::refused_value_ends_before_the_hand_over() {
  LoadedAnalysis a(three_scans());
  a.window().SelectTheUsual_Click();
  a.cell(2, 0)->setText(QStringLiteral("?"));
  MessageLog messages;
  messages.install();
  CallLog calls;
  calls.install();
  DialogScript script;
  script.on("setunits", press_ok);
  script.on("NewSCFac", press_ok);
  script.install();
  fit_log()->add_line(QStringLiteral("kept"));
  FitIt_Click(a.context());
  QCOMPARE(messages.texts(), QStringList{"Illegal Value for Parameter DeltaY(2)."});
  QCOMPARE(calls.calls, (QStringList{"set_units", "check_init"}));
  QVERIFY(fit_log_lines().contains("kept"));  // the fit log was not cleared
  QVERIFY(QApplication::overrideCursor() == nullptr);

  // The first-fit dialogs are not shown again.
  a.cell(2, 0)->setText(QStringLiteral("0"));
  DialogScript again;
  again.on("Errstats", press_ok);
  again.install();
  FitIt_Click(a.context());
  QCOMPARE(again.opened, std::vector<QString>{"Errstats"});
}

void FitCommandTest::factor_table_lists_every_active_set() {
  LoadedAnalysis a(three_scans());
  a.window().SelectTheUsual_Click();
  DialogScript script;
  script.on("setunits", press_ok);
  script.on("NewSCFac", [](QDialog& dd) {
    static_cast<NewSCFac&>(dd).conc_box(1)->setText(QStringLiteral("2"));
    static_cast<NewSCFac&>(dd).ok_button()->click();
  });
  script.on("Errstats", press_ok);
  script.install();
  FitIt_Click(a.context());
  const QStringList log = fit_log_lines();
  const int header = static_cast<int>(log.indexOf(" I   SFactor     CFactor"));
  QVERIFY(header > 0);
  QCOMPARE(log.mid(header + 1, 4),
           (QStringList{" 01 1.0000E+00  1.0000E+00  ", " 02 1.0000E+00  2.0000E+00  ",
                        " 03 1.0000E+00  1.0000E+00  ", " "}));
}

void FitCommandTest::interrupted_fit_skips_the_statistics() {
  LoadedAnalysis a(three_scans());
  a.window().SelectTheUsual_Click();
  a.m().FitInitDone = -1;  // past the first fit's dialogs
  a.window().menus().set_fit_plots_enabled(true);
  a.cell(1, 1)->setText(QStringLiteral("-2.5"));
  CallLog calls;
  calls.install();
  DialogScript script;
  script.install();
  tolv_set_key_state_hook(&escape_at_once, nullptr);
  FitIt_Click(a.context());
  // The engine's own hook comes back with the library.
  EngineLibrary::instance().reset();
  QVERIFY(script.opened.empty());  // no error-statistics question
  QCOMPARE(calls.calls, (QStringList{"set_params", "setup_data", "setfit", "get_params"}));
  QVERIFY(a.window().menus().fit_plots_enabled());  // kept as before the fit
  // The table shows the values the fit reached.
  QCOMPARE(a.cell(1, 1)->text(), format_param_value(a.m().Params(set_param_slot(1, 1))));
}

void FitCommandTest::whole_fit_of_the_examples_matches_the_output_file() {
  LoadedAnalysis a(three_scans());
  example_start(a);
  DialogScript script;
  script.on("setunits", press_ok);
  script.on("NewSCFac", example_factors);
  script.on("Errstats", press_yes);
  script.install();
  FitIt_Click(a.context());

  const QMap<QString, TableLine> table = final_table(a.output_lines());
  QVERIFY2(table.size() >= 8, qPrintable(a.output_lines().join('\n').right(3000)));
  // The engine names the slots in its own way.  The cell shows the value;
  // the limits come back into the store beside it.
  auto check = [&](QLineEdit* cell, int slot, const QString& engine_name, bool fitted) {
    QVERIFY2(table.contains(engine_name), qPrintable(engine_name));
    const TableLine line = table.value(engine_name);
    QCOMPARE(cell->text(), format_param_value(line.value));
    const double lower = a.m().Params(slot, ParamVector::kLower);
    const double upper = a.m().Params(slot, ParamVector::kUpper);
    if (fitted) {
      QVERIFY2(as_printed(lower, line.lower) && as_printed(upper, line.upper), qPrintable(engine_name));
      QVERIFY(lower < line.value && line.value < upper);
    } else {
      QCOMPARE(lower, 0.0);
      QCOMPARE(upper, 0.0);
    }
  };
  for (int s = 1; s <= 3; ++s) {
    check(a.cell(s, 0), set_param_slot(0, s), QStringLiteral("deltaY%1").arg(s), true);
    check(a.cell(s, 1), set_param_slot(1, s), QStringLiteral("Ln A%1").arg(s), true);
  }
  check(a.cell(1, 2), common_k_slot(2), QStringLiteral("LnK2(1)"), true);
  check(a.general(0), general_param_slot(0), QStringLiteral("sigma1"), true);
  check(a.general(1), general_param_slot(1), QStringLiteral("N2"), false);
  // The fit comes back to the run the scans were made from.
  QVERIFY(std::fabs(a.m().Params(general_param_slot(0)) - 0.8) < 0.02);
  QVERIFY(std::fabs(a.m().Params(set_param_slot(1, 1)) + 1.8) < 0.05);
}

TOLV_TEST_MAIN(FitCommandTest)
#include "test_fit_command.moc"
