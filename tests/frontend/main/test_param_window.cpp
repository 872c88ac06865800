// The main window: its load (caption, menus and their enabling rules, the
// leftover plot file), the dialog-launch frame and placement, "Save
// ListFile" and the exit question.
#include <QMenu>
#include <QtTest>

#include "main/dialogs/fit_param.h"
#include "main/fit_option_commands.h"
#include "main/main_menus.h"
#include "app/settings.h"
#include "app/shutdown.h"
#include "common/window_place.h"
#include "plots/plot_state.h"
#include "private_profile.h"
#include "support/file_size_limit.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// A file that cannot be opened reads as empty, so a missing file fails a comparison with expected
// text just as a wrong one does.
QByteArray read_all(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns nothing because QVERIFY leaves the function with a bare return. That ends only this
// helper: the test is marked as failed, but the caller goes on. The bytes reach the file at the
// latest when f goes out of scope and closes it.
void write_all(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

// Drives the loaded main window through its menu actions and click handlers, then looks at
// widgets, files and settings. Each test builds its own LoadedAnalysis; where something must exist
// before the load, such as a stored window place or an old plot file, it passes a callback that
// prepares it. Dialogs, message boxes and file choosers get their answers from scripts or
// responders installed before the action, since a modal one would otherwise wait for a user.
class ParamWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void load_sets_caption_and_data_set_items();
  void menu_rules_follow_loaded_sets_data();
  void menu_rules_follow_loaded_sets();
  void leftover_plot_file_becomes_the_backup_data();
  void leftover_plot_file_becomes_the_backup();
  void frame_hides_only_minimised_companions();
  void dialogs_open_centred_below_the_top_edge();
  void save_list_file_writes_every_loaded_file();
  void failed_list_file_write_leaves_nothing_and_says_so();
  void a_full_disk_keeps_the_older_list_file();
  void exit_answered_no_keeps_the_window();
  void quitting_maximised_writes_the_normal_place();
  void back_from_maximised_the_window_returns_to_its_place();
};

void ParamWindowTest::load_sets_caption_and_data_set_items() {
  LoadedAnalysis a(three_scans());
  MainMenus& menus = a.window().menus();
  QCOMPARE(a.window().windowTitle(), QStringLiteral("Tolvane V1.08 :: Fitting Parameters"));
  // The working folder ends in a slash, so file names are appended to it directly, as the next two
  // checks do.
  QCOMPARE(a.m().WorkDir, QDir::currentPath() + QLatin1Char('/'));
  QCOMPARE(the_plot_state().PlotFileName, a.m().WorkDir + QStringLiteral("plot.dat"));
  QCOMPARE(the_plot_state().PlotTempFile, a.m().WorkDir + QStringLiteral("~curvna~.tmp"));
  QCOMPARE(menus.DSChoice.size(), std::size_t(3));
  // The menu arrays are indexed from zero, while their texts number the sets from one.
  QCOMPARE(menus.DSChoice[1]->text(), QStringLiteral("2: ") + three_scans()[1]);
  QCOMPARE(menus.RemChoice[2]->text(), QStringLiteral("3: ") + three_scans()[2]);
  QVERIFY(!menus.fit_plots_enabled());
  QCOMPARE(menus.SavePlots->text(), QStringLiteral("Save Plot Files"));
  QCOMPARE(menus.MomGraph[7]->text(), QStringLiteral("Sigma-W vs d C/ d XI"));
  QCOMPARE(menus.ConGraph[3]->text(), QStringLiteral("LOG(Weight Fraction) vs Position"));
  // Qt shows the doubled ampersand as a single one; a lone one would mark a shortcut key.
  QCOMPARE(menus.SaveCurrentState->text(), QStringLiteral("Save ListFile && Current Fit"));
  QVERIFY(!menus.DoPlotZero->isChecked());
  for (int i = 0; i < 10; ++i) QCOMPARE(the_plot_state().SpeciesSel(i), i <= 4 ? 1 : 0);
  // The grid: a row per loaded set, captions from the settings.
  QCOMPARE(a.window().row_caption(2)->text(), QStringLiteral("3"));
  QCOMPARE(a.window().column_caption(1)->text(), QStringLiteral("Ln A"));
  QCOMPARE(a.window().general_caption(0)->text(), QStringLiteral("Sigma"));
  // All three sets are active here, so set 2 is also the second active one and both calls use the
  // number 2.
  QCOMPARE(a.cell(2, 0)->text(), format_param_value(a.m().Params(set_param_slot(0, 2))));
}

void ParamWindowTest::menu_rules_follow_loaded_sets_data() {
  QTest::addColumn<int>("sets");
  QTest::addColumn<int>("maximum");
  QTest::addColumn<bool>("add");
  QTest::addColumn<bool>("remove");
  QTest::addColumn<bool>("select");
  // Removal is off only in the row with a single set and stays on with none loaded. Adding follows
  // the maximum: three sets leave it on under a limit of 50 and turn it off under a limit of 3.
  QTest::newRow("no data file found") << 0 << 50 << true << true << false;
  QTest::newRow("one set") << 1 << 50 << true << false << false;
  QTest::newRow("three of fifty") << 3 << 50 << true << true << true;
  QTest::newRow("the most allowed") << 3 << 3 << false << true << true;
}

void ParamWindowTest::menu_rules_follow_loaded_sets() {
  QFETCH(int, sets);
  QFETCH(int, maximum);
  QFETCH(bool, add);
  QFETCH(bool, remove);
  QFETCH(bool, select);
  LoadedAnalysis a(three_scans().mid(0, sets), maximum);
  MainMenus& menus = a.window().menus();
  QCOMPARE(menus.AddOneFile->isEnabled(), add);
  // Removal is a submenu, so its enabled state is read from the action that opens it.
  QCOMPARE(menus.RemoveOneFile->menuAction()->isEnabled(), remove);
  QCOMPARE(menus.DoSelectDS->isEnabled(), select);
}

void ParamWindowTest::leftover_plot_file_becomes_the_backup_data() {
  QTest::addColumn<QString>("older_backup");
  // Qt Test turns a string literal streamed into a row into a QString, which matches the column's
  // type.
  QTest::newRow("older backup in small letters") << "plot.bak";
  QTest::newRow("older backup in capitals") << "PLOT.BAK";
}

void ParamWindowTest::leftover_plot_file_becomes_the_backup() {
  QFETCH(QString, older_backup);
  LoadedAnalysis a(three_scans(), 50, [&](const QString& work) {
    // The engine writes the plot file in capitals.
    write_all(work + QStringLiteral("/PLOT.DAT"), "new plot");
    write_all(work + u'/' + older_backup, "older plot");
  });
  QCOMPARE(read_all(a.work_path(QStringLiteral("plot.bak"))), QByteArray("new plot"));
  QVERIFY(!QFile::exists(a.work_path(QStringLiteral("PLOT.DAT"))));
  // Only one backup generation is kept.
  int count = 0;
  // Names are compared without regard to case: on a case-sensitive file system PLOT.BAK and
  // plot.bak are two files, and a leftover in capitals would otherwise escape the count.
  for (const QString& f : QDir(a.work_path(QString())).entryList(QDir::Files))
    if (f.compare(QStringLiteral("plot.bak"), Qt::CaseInsensitive) == 0) ++count;
  QCOMPARE(count, 1);
}

void ParamWindowTest::frame_hides_only_minimised_companions() {
  // Each pass loads a fresh analysis, so the log window's state in the first cannot carry over
  // into the second.
  for (bool minimised : {true, false}) {
    LoadedAnalysis a(three_scans());
    Fitting* log = fit_log();
    QVERIFY(log);
    if (minimised) log->showMinimized();
    QApplication::processEvents();
    bool visible_during = !minimised;
    DialogScript script;
    script.on("FitParam", [&](QDialog&) { visible_during = log->isVisible(); });
    script.install();
    SelectConv_Click(a.context());
    QCOMPARE(visible_during, !minimised);
    // Qt counts a minimised window as visible, so hidden and minimised are separate states. After
    // the dialog the log must be shown again and still be minimised if it was before.
    QVERIFY(log->isVisible());
    QCOMPARE(log->isMinimized(), minimised);
  }
}

void ParamWindowTest::dialogs_open_centred_below_the_top_edge() {
  LoadedAnalysis a(three_scans());
  a.window().move(100, 80);
  QApplication::processEvents();
  QRect placed;
  DialogScript script;
  script.on("FitParam", [&](QDialog& d) { placed = QRect(d.pos(), d.size()); });
  script.install();
  SelectConv_Click(a.context());
  const QRect main = a.window().frameGeometry();
  // Half of the spare width goes on each side: a dialog 400 pixels wide over a window 900 wide at
  // x 100 belongs at 350. The dialog's height plays no part, as its top is a fixed 120 twips below
  // the main window's.
  QCOMPARE(placed.x(), main.x() + (main.width() - placed.width()) / 2);
  QCOMPARE(placed.y(), main.y() + tolv::desktop::twips_to_pixels_y(120));
}

void ParamWindowTest::save_list_file_writes_every_loaded_file() {
  LoadedAnalysis a(three_scans());
  // One set is made inactive to show that the list names every loaded file and not only the active
  // ones.
  a.m().DataSetActive(2) = 0;
  SetupActiveData();
  const QString list = a.work_path(QStringLiteral("sets.lst"));
  tolv::desktop::FileDialogRequest asked;
  tolv::desktop::set_file_dialog_responder([&](const tolv::desktop::FileDialogRequest& r) {
    asked = r;
    QDir::setCurrent(QDir::tempPath());  // a dialog may leave another folder current
    return std::optional<QString>(list);
  });
  a.window().menus().MakeListFile->trigger();
  QCOMPARE(asked.title, QStringLiteral("New ListFile Name"));
  QVERIFY(asked.kind == tolv::desktop::FileDialogRequest::Save);
  QVERIFY(asked.confirm_overwrite && asked.confirm_create);
  const QStringList files = three_scans();
  // Each name ends in CR LF, the last one included, and the text is in the local 8-bit encoding.
  QCOMPARE(read_all(list), (files[0] + "\r\n" + files[1] + "\r\n" + files[2] + "\r\n").toLocal8Bit());
  const QStringList out = a.output_lines();
  const int at = static_cast<int>(out.indexOf(QStringLiteral("Created ListFile: ") + list));
  // indexOf gives -1 for a missing line. Zero is ruled out as well, because a blank line belongs
  // before the message and out[at - 1] is read next.
  QVERIFY(at > 0);
  QCOMPARE(out[at - 1], QString());
  QCOMPARE(out[at + 1], QString());
  QCOMPARE(QDir::currentPath() + QLatin1Char('/'), a.m().WorkDir);

  // Cancelling writes nothing and still returns to the working folder.
  QFile::remove(list);
  tolv::desktop::set_file_dialog_responder([](const tolv::desktop::FileDialogRequest&) {
    QDir::setCurrent(QDir::tempPath());
    return std::optional<QString>();
  });
  a.window().MakeListFile_Click();
  // The list from the first half has been removed by now, so a file found here could only come
  // from the cancelled command.
  QVERIFY(!QFile::exists(list));
  QCOMPARE(QDir::currentPath() + QLatin1Char('/'), a.m().WorkDir);
}

void ParamWindowTest::failed_list_file_write_leaves_nothing_and_says_so() {
  LoadedAnalysis a(three_scans());
  // The parent folder does not exist, so opening the file for writing fails whatever rights the
  // test runs with.
  const QString list = a.work_path(QStringLiteral("no such folder/sets.lst"));
  tolv::desktop::set_file_dialog_responder(
      [&](const tolv::desktop::FileDialogRequest&) { return std::optional<QString>(list); });
  MessageLog messages;
  messages.install();
  const int lines_before = static_cast<int>(a.output_lines().size());
  a.window().MakeListFile_Click();
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QVERIFY(messages.shown[0].text.contains(list));
  QVERIFY(messages.shown[0].icon == tolv::desktop::MsgIcon::Exclamation);
  QVERIFY(!QFile::exists(list));
  // An unchanged line count means that a failed write does not announce a created list.
  QCOMPARE(static_cast<int>(a.output_lines().size()), lines_before);
}

void ParamWindowTest::a_full_disk_keeps_the_older_list_file() {
  LoadedAnalysis a(three_scans());
  const QString list = a.work_path(QStringLiteral("sets.lst"));
  QFile older(list);
  QVERIFY(older.open(QIODevice::WriteOnly));
  older.write("older.dat\r\n");
  older.close();
  tolv::desktop::set_file_dialog_responder(
      [&](const tolv::desktop::FileDialogRequest&) { return std::optional<QString>(list); });
  MessageLog messages;
  messages.install();
  {
    // The older list is 11 bytes long and fits under the 16 allowed. The new names with their line
    // ends must come to more than that for the write to break off. The block lifts the limit
    // before the results are read and reported.
    tolv::test::FileSizeLimit full_disk(16);
    a.window().MakeListFile_Click();
  }
  QCOMPARE(messages.shown.size(), std::size_t(1));
  QVERIFY(messages.shown[0].text.contains(list));
  // The old bytes survive only if the new list is not written straight over the existing file.
  QCOMPARE(read_all(list), QByteArray("older.dat\r\n"));
}

void ParamWindowTest::exit_answered_no_keeps_the_window() {
  LoadedAnalysis a(three_scans());
  MessageLog messages;
  messages.yes_no_answer = tolv::desktop::MsgAnswer::No;
  messages.install();
  // A value unlike the loaded one would expose a reload or a reset of the grid when the exit is
  // refused.
  a.cell(1, 0)->setText(QStringLiteral("0.125"));
  // close() returns false when the window turns the close event down.
  QVERIFY(!a.window().close());
  QCOMPARE(messages.texts(), QStringList{"Exit Program?"});
  QVERIFY(a.window().isVisible());
  QCOMPARE(a.cell(1, 0)->text(), QStringLiteral("0.125"));
}

void ParamWindowTest::quitting_maximised_writes_the_normal_place() {
  // The exit returns the window to normal and hides it at once: the window
  // still has its maximised geometry then, and its own size rules resize it
  // from there before the window system has put it back.
  const WindowPlace normal{3000, 1500, 4200, 12000};
  LoadedAnalysis a(three_scans(), 50, [&](const QString&) {
    Module1& m = the_store();
    m.ParamWindowTop = normal.Top;
    m.ParamWindowLeft = normal.Left;
    m.ParamWindowHeight = normal.Height;
    m.ParamWindowWidth = normal.Width;
  });
  Param1& w = a.window();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // The place as shown is the measure for the end of the test. The size rules may change the
  // stored height and width during the load, so only top and left are compared with what was
  // stored.
  const WindowPlace shown = place_of(&w);
  QCOMPARE(shown.Top, normal.Top);
  QCOMPARE(shown.Left, normal.Left);
  w.showMaximized();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QVERIFY(w.isMaximized());
  // The window is still maximised at this call and no events are run after it, so the settings
  // must receive the normal place without waiting for the window system.
  write_exit_settings(&w);
  const std::string file = settings_file_path().toStdString();
  // A key that was not written reads as -1 and so fails the comparison.
  auto key = [&](const char* k) {
    return tolv::desktop::GetPrivateProfileInt("ParamWindow", k, -1, file);
  };
  // The fields go in the order top, left, height, width. The extra parentheses keep the commas
  // inside the braces from splitting the macro's arguments.
  QCOMPARE((WindowPlace{key("Top"), key("Left"), key("Height"), key("Width")}), shown);
}

void ParamWindowTest::back_from_maximised_the_window_returns_to_its_place() {
  // Its size rules run as the state changes, while the window still has
  // its maximised geometry; they must not pin it where it was maximised.
  LoadedAnalysis a(three_scans(), 50, [&](const QString&) {
    the_store().ParamWindowTop = 3000;
    the_store().ParamWindowLeft = 1500;
  });
  Param1& w = a.window();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  // Taken only after several rounds of events, because one round can post further moves and
  // resizes and an early reading might not be the final place.
  const QRect normal = w.frameGeometry();
  const WindowPlace shown = place_of(&w);
  w.showMaximized();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  w.showNormal();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  QCOMPARE(w.frameGeometry(), normal);
  QCOMPARE(place_of(&w), shown);
}

// The moc output is included after this because a class with Q_OBJECT is defined in a .cpp file;
// without it the program would lack the class's meta-object and fail to link.
TOLV_TEST_MAIN(ParamWindowTest)
#include "test_param_window.moc"
