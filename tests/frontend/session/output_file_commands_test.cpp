// The Output File menu: New File with its header, its refusals and its
// error path; the viewer and its remembered size; comments and their lines.
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "session/comments_dialog.h"
#include "session/new_output_file.h"
#include "session/output_file_viewer.h"
#include "main/main_menus.h"
#include "saved_state_fixture.h"
#include "twips.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// Counts whole lines that match exactly. The cast gives the int that the comparisons need, since
// QCOMPARE wants both sides of one type.
int count_of(const QStringList& lines, const QString& line) { return static_cast<int>(lines.count(line)); }

}  // namespace

// Drives the commands through their menu actions, with scripts that answer the file dialogs,
// message boxes and the program's own dialogs. The results are read back from the output file, the
// fit log and the store.
class OutputFileCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void comment_lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // A backquote in front marks each comment line in the output file.
    QTest::newRow("two lines") << "first\nsecond" << QStringList{"`first", "`second"};
    QTest::newRow("an empty line between") << "a\n\nb" << QStringList{"`a", "`", "`b"};
    QTest::newRow("blanks only") << "    " << QStringList{};
    QTest::newRow("a closing line break") << "a\n" << QStringList{"`a"};
    // Blank lines at the end are dropped, while the row below keeps one in the middle, blanks
    // included.
    QTest::newRow("a blank-only tail") << "a\n   " << QStringList{"`a"};
    QTest::newRow("a kept blank line") << "a\n   \nb" << QStringList{"`a", "`   ", "`b"};
    QTest::newRow("nothing") << "" << QStringList{};
    QTest::newRow("CR LF breaks") << "x\r\ny" << QStringList{"`x", "`y"};
  }
  void comment_lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // The qualified name is needed because this slot has the same name and hides the function
    // under test.
    QCOMPARE(tolv::front::comment_lines(text), lines);
  }

  void comments_are_appended_and_kept_when_the_write_fails() {
    LoadedAnalysis a(three_scans());
    DialogScript script;
    script.on("Comments", [](QDialog& d) {
      auto& c = static_cast<Comments&>(d);
      c.Text1()->setPlainText(QStringLiteral("first\nsecond"));
      c.IsOK()->click();
    });
    // The script must be in place before the action is triggered, because trigger() returns only
    // after the dialog has closed.
    script.install();
    a.window().menus().AddComments->trigger();
    QCOMPARE(a.output_lines().mid(a.output_lines().size() - 3, 2), (QStringList{"`first", "`second"}));

    MessageLog messages;
    messages.install();
    // The folder does not exist, so the file cannot be opened for the comment.
    a.m().OutFileName = a.work_path(QStringLiteral("gone/out.log"));
    QString kept;
    bool still_open = false;
    DialogScript failing;
    failing.on("Comments", [&](QDialog& d) {
      auto& c = static_cast<Comments&>(d);
      c.Text1()->setPlainText(QStringLiteral("precious"));
      c.IsOK()->click();
      // Looked at inside the script, between the failed OK and the Cancel. After the failure the
      // dialog must still be open with its text, and Cancel then closes it so that trigger() can
      // return.
      still_open = c.isVisible();
      kept = c.Text1()->toPlainText();
      c.IsCancel()->click();
    });
    failing.install();
    a.window().menus().AddComments->trigger();
    QCOMPARE(messages.texts(), QStringList{"The Comment Could Not Be Added To the Output File!"});
    QVERIFY(still_open);
    QCOMPARE(kept, QStringLiteral("precious"));
  }

  void new_file_header_data() {
    // The header names its input differently for one file and for several, so both forms are run.
    QTest::addColumn<int>("sets");
    QTest::newRow("three data sets") << 3;
    QTest::newRow("one data set") << 1;
  }
  void new_file_header() {
    QFETCH(int, sets);
    LoadedAnalysis a(three_scans().mid(0, sets));
    Module1& m = a.m();
    // Set by the test, so that the revision line of the header is known.
    m.RevisionText = QStringLiteral("1.08.0000");
    const QString old_name = m.OutFileName;
    const QByteArray old_before = bytes_of(old_name);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("second.log"));
    FileAnswers files;
    files.install();
    files.answer(fresh);
    a.window().menus().NewOutfileName->trigger();

    QCOMPARE(files.asked[0].title, QStringLiteral("New Output FileName"));
    QCOMPARE(files.asked[0].filter, QStringLiteral("Output File | *.*"));
    QCOMPARE(m.OutFileName, fresh);
    QCOMPARE(m.OutFileTitle, QStringLiteral("second.log"));
    const QStringList lines = lines_of(fresh);
    QCOMPARE(lines[0], u'*' + QString(118, u' ') + u'*');
    QCOMPARE(lines[1], QStringLiteral("Tolvane V1.08   "));
    QCOMPARE(lines[2], QStringLiteral("Current Revision V1.08.0000 "));
    QCOMPARE(lines[3], QStringLiteral(" "));
    // The time of writing cannot be known here, so only its form is checked.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d On \\d\\d-\\d\\d-\\d{4}$")).match(lines[4]).hasMatch());
    QCOMPARE(lines[5], QStringLiteral("Old Output File : ") + old_name);
    QCOMPARE(lines[6], QStringLiteral("New Output File : ") + fresh);
    QCOMPARE(lines[7], QStringLiteral(" "));
    const QStringList scans = three_scans();
    if (sets == 1) {
      QCOMPARE(lines[8], QStringLiteral("  Input File : ") + scans[0]);
      QCOMPARE(lines[9], QStringLiteral(" "));
    } else {
      // The blanks and the "and" prefix are 15 characters wide, the same as " Input Files : ", so
      // the three names stand in one column.
      QCOMPARE(lines.mid(8, 4), (QStringList{" Input Files : " + scans[0], QString(15, u' ') + scans[1],
                                             "           and " + scans[2], " "}));
    }
    // From now on the program and the engine write into the new file.
    QVERIFY(lines.contains(QStringLiteral(" Data Ranges Are Now:")));
    QVERIFY(lines.contains(QStringLiteral(" The Following Files Are Now Being Used")));
    // The switch is noted in the new file and in the fit log, but the old file gets no further
    // line.
    QCOMPARE(bytes_of(old_name), old_before);
    const QStringList log = fit_log_lines();
    // The log repeats the time line of the header exactly, down to the second.
    QCOMPARE(log.mid(0, 5), (QStringList{" SWITCHED OUTPUT FILE ", u' ' + lines[4], " OLD OUTPUT FILE :: " + old_name,
                                         " NEW OUTPUT FILE :: " + fresh, " "}));
  }

  // The new file's rebuild sends the points anew, which clears the engine's
  // deviations: a deviation plot would show a flat line of zeros, so the
  // plots that need a fit wait for the next one.
  void a_new_file_makes_the_fit_plots_wait_for_a_fit() {
    LoadedAnalysis a(three_scans());
    example_start(a);
    fit_with_statistics(a.window(), example_factors);
    // Without this check, the disabled plots below could simply never have been enabled.
    QVERIFY(a.window().menus().fit_plots_enabled());
    QTemporaryDir dir;
    FileAnswers files;
    files.install();
    files.answer(dir.filePath(QStringLiteral("second.log")));
    a.window().menus().NewOutfileName->trigger();
    // Confirms that the switch took place, since a refused name would leave the plots alone for
    // another reason.
    QCOMPARE(a.m().OutFileName, dir.filePath(QStringLiteral("second.log")));
    QVERIFY(!a.window().menus().DevInd->isEnabled());
    QVERIFY(!a.window().menus().DevDep->isEnabled());
    QVERIFY(!a.window().menus().PlotMom->menuAction()->isEnabled());
    QVERIFY(!a.window().menus().PlotCon->menuAction()->isEnabled());
    // The next fit allows them again.
    fit_with_statistics(a.window());
    QVERIFY(a.window().menus().fit_plots_enabled());
  }

  void new_file_refusals_and_cancel_change_nothing() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    const QString old_name = m.OutFileName;
    m.OutFileTitle = QStringLiteral("out.log");
    // Gives the log a line to lose, so that a command which cleared it before asking for the name
    // would be noticed.
    fit_log()->add_line(QStringLiteral("kept"));
    const QStringList log_before = fit_log_lines();
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    // Two names are refused in turn, and the third request finds no answer and counts as a cancel.
    // This gives two messages but three requests.
    files.answer(old_name);
    files.answer(three_scans()[1]);  // then a cancel
    a.window().menus().NewOutfileName->trigger();
    QCOMPARE(messages.texts(), (QStringList{"CANNOT Overwrite Current Output File!\n\rPlease Use Another Name.",
                                            "CANNOT Overwrite a Loaded Data File!\n\rPlease Use Another Name."}));
    QCOMPARE(files.asked.size(), std::size_t(3));
    QCOMPARE(m.OutFileName, old_name);
    QCOMPARE(m.OutFileTitle, QStringLiteral("out.log"));
    QCOMPARE(fit_log_lines(), log_before);
  }

  // A new file that cannot be created: the old names come back and the
  // engine goes on writing into the old file.
  void new_file_error_keeps_the_old_file() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    const QString old_name = m.OutFileName;
    m.OutFileTitle = QStringLiteral("out.log");
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(a.work_path(QStringLiteral("no/such/folder/new.log")));
    a.window().menus().NewOutfileName->trigger();
    QCOMPARE(messages.texts(), QStringList{"Error in NewOutfileName!  Old Output FileName Retained!"});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Output File Error"));
    QCOMPARE(m.OutFileName, old_name);
    QCOMPARE(m.OutFileTitle, QStringLiteral("out.log"));
    // Loading may already have left such a listing, so the lines are counted. One more after the
    // rebuild shows that the engine is writing into the old file again.
    const int before = count_of(lines_of(old_name), QStringLiteral(" The Following Files Are Now Being Used"));
    SetupActiveData();
    QCOMPARE(count_of(lines_of(old_name), QStringLiteral(" The Following Files Are Now Being Used")), before + 1);
  }

  void the_viewer_shows_the_file_and_keeps_its_size() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    QSize first_size, second_size;
    QString caption, shown;
    DialogScript script;
    script.on("OutFile1", [&](QDialog& d) {
      auto& v = static_cast<OutFile1&>(d);
      caption = v.windowTitle();
      shown = v.OutFileText()->toPlainText();
      first_size = v.size();
      // Resized before closing, because the size at the end is what the next viewer has to take
      // over.
      v.resize(v.width() + 40, v.height() + 30);
      v.IsOK()->click();
    });
    script.install();
    a.window().menus().SeeOutFile->trigger();
    QCOMPARE(caption, m.OutFileName);
    QVERIFY(shown.contains(QStringLiteral(" Data Ranges Are Now:")));
    QVERIFY(shown.startsWith(QStringLiteral("Tolvane V1.08")));
    // The starting size is given in twips, 1440 to the inch: at 96 dots per inch, 7260 by 5010
    // would be 484 by 334 pixels.
    QCOMPARE(first_size, QSize(tolv::desktop::twips_to_pixels_x(7260), tolv::desktop::twips_to_pixels_y(5010)));
    // The flag holds -1 for true. It lives outside the dialog and so lasts after it has closed.
    QCOMPARE(the_viewer_size().OutViewSized, int16_t(-1));

    DialogScript again;
    again.on("OutFile1", [&](QDialog& d) {
      second_size = d.size();
      static_cast<OutFile1&>(d).IsOK()->click();
    });
    again.install();
    a.window().menus().SeeOutFile->trigger();
    QCOMPARE(second_size, first_size + QSize(40, 30));
  }

  void an_unreadable_output_file_is_reported_data() {
    QTest::addColumn<QString>("kind");
    // Three ways in which a name gives no readable file: nothing there, a folder, and a pipe.
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("folder") << QStringLiteral("folder");
    // A named pipe with no writer would block an ordinary open for ever.
    QTest::newRow("fifo") << QStringLiteral("fifo");
  }

  void an_unreadable_output_file_is_reported() {
    QFETCH(QString, kind);
    LoadedAnalysis a(three_scans());
    const QString name = a.work_path(QStringLiteral("unreadable.log"));
    if (kind == QStringLiteral("folder")) QVERIFY(QDir().mkdir(name));
    // A pipe that nothing writes to. If the viewer opened it like a plain file, the test would
    // hang here instead of failing.
    if (kind == QStringLiteral("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    a.m().OutFileName = name;
    MessageLog messages;
    messages.install();
    // The script has no handlers and only records what opens. Its empty list shows that no viewer
    // appeared beside the message.
    DialogScript script;
    script.install();
    a.window().menus().SeeOutFile->trigger();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY(messages.texts()[0].startsWith(QStringLiteral("Cannot Read the Output File ")));
    QVERIFY(script.opened.empty());
  }
};

// Supplies the program's entry point, and the .moc include below serves the Q_OBJECT class defined
// here.
TOLV_TEST_MAIN(OutputFileCommandsTest)
#include "output_file_commands_test.moc"
