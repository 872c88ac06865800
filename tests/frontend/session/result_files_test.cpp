// Result dumps and the deviations switch with the real engine: the title
// line first, the engine's file after it, a dump before any fit, and the
// names refused.
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "session/deviations_switch.h"
#include "session/result_dump.h"
#include "main/main_menus.h"
#include "saved_state_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The three trailing blanks count: the first line of a deviations file is compared with this
// string exactly.
const QString kTitle = QStringLiteral("Tolvane V1.08   ");

}  // namespace

// Each slot loads its own analysis, and installs its message log and its scripted file answers
// before the first command, so no real dialog has to be answered by hand. The second argument of
// dump() picks the result: 0 is the moments, 1 the species concentrations.
class ResultFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void a_moments_dump_before_any_fit_leaves_no_file() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moments.txt"));
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(path);
    dump(a.window(), 0);
    // The file name is asked for even though there is nothing to write yet; the message about the
    // missing fit comes only after the answer.
    QCOMPARE(files.asked.size(), std::size_t(1));
    QCOMPARE(files.asked[0].title, QStringLiteral("MW Moments File Name"));
    QCOMPARE(files.asked[0].filter, QStringLiteral("Moments File | *.*"));
    QCOMPARE(messages.texts(), QStringList{"NO Moments Before the First Fit!  No File Was Written."});
    QVERIFY(!QFile::exists(path));
  }

  // One analysis runs through the whole sequence, and the order matters: saving has to be on
  // before the fit for its tables to reach the deviations file, and the dumps need the finished
  // fit.
  void dumps_and_deviations_after_a_fit() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();

    // Deviations on: the title line, then the engine's header.
    const QString devs = dir.filePath(QStringLiteral("devs.txt"));
    // The caption starts with a trailing blank and comes back without one after a switch off, so
    // the two exact strings tell an untouched switch from a used one.
    QCOMPARE(a.window().menus().SaveDev->text(), QStringLiteral("Start Saving Deviations "));
    files.answer(devs);
    a.window().menus().SaveDev->trigger();
    QCOMPARE(files.asked.back().title, QStringLiteral("Deviations File Name"));
    QCOMPARE(a.window().menus().SaveDev->text(), QStringLiteral("Stop Saving Deviations"));
    QCOMPARE(the_deviations_saving().SavingDevs, int16_t(-1));
    // Kept as the baseline: the fit must make the file longer than this header.
    const QStringList started = lines_of(devs);
    QVERIFY(started.size() > 1);
    QCOMPARE(started[0], kTitle);

    example_start(a);
    fit_with_statistics(a.window(), example_factors);
    QVERIFY(lines_of(devs).size() > started.size());  // the fit's tables

    a.window().menus().SaveDev->trigger();
    QCOMPARE(a.window().menus().SaveDev->text(), QStringLiteral("Start Saving Deviations"));
    QCOMPARE(the_deviations_saving().SavingDevs, int16_t(0));

    // The species concentrations replace the title line with the engine's file.
    const QString species = dir.filePath(QStringLiteral("species.txt"));
    files.answer(species);
    dump(a.window(), 1);
    QCOMPARE(files.asked.back().title, QStringLiteral("Concentrations File Name"));
    QVERIFY(lines_of(species).size() > 10);
    QVERIFY(lines_of(species)[0] != kTitle);

    const QString moments = dir.filePath(QStringLiteral("moments.txt"));
    files.answer(moments);
    dump(a.window(), 0);
    QVERIFY(lines_of(moments).size() > 10);
    // The log has been listening since before the first command, so this covers the switch, the
    // fit and both dumps.
    QVERIFY(messages.shown.empty());
  }

  // Qt Test runs the slot of the same name once per row added here.
  void the_output_file_is_refused_and_asked_again_data() {
    QTest::addColumn<bool>("deviations");
    QTest::newRow("dump") << false;
    QTest::newRow("deviations") << true;
  }
  void the_output_file_is_refused_and_asked_again() {
    QFETCH(bool, deviations);
    LoadedAnalysis a(three_scans());
    const QByteArray out_before = bytes_of(a.m().OutFileName);
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(QStringLiteral("./out.log"));  // then a cancel
    if (deviations)
      a.window().menus().SaveDev->trigger();
    else
      dump(a.window(), 1);
    // The first request got the refused name, the second the cancel, and only the refusal shows a
    // message.
    QCOMPARE(files.asked.size(), std::size_t(2));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].title,
             deviations ? QStringLiteral("Deviation File Error") : QStringLiteral("File Name Error"));
    QCOMPARE(messages.texts()[0], deviations ? QStringLiteral("CANNOT Overwrite Current Output File!\n\r"
                                                              "Please Try Again With Another Name.")
                                             : QStringLiteral("CANNOT Overwrite Current Output File!\n\r"
                                                              "Please Use Another Name."));
    QCOMPARE(bytes_of(a.m().OutFileName), out_before);
    QCOMPARE(the_deviations_saving().SavingDevs, int16_t(0));
    // Still the caption with the trailing blank, so the refusal left the switch as it started.
    QCOMPARE(a.window().menus().SaveDev->text(), QStringLiteral("Start Saving Deviations "));
  }
};

TOLV_TEST_MAIN(ResultFilesTest)
#include "result_files_test.moc"
