// The data-file chooser, list files and loading, with the real engine and
// the example scans.
#include <sys/stat.h>

#include <algorithm>

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "common/data_store.h"
#include "common/engine_library.h"
#include "app/file_chooser.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "common/list_file.h"
#include "common/main_window_hook.h"
#include "common/missing_data_files.h"
#include "main/main_menus.h"
#include "main/param_window.h"
#include "app/path_elision.h"
#include "app/settings.h"
#include "app/startup.h"
#include "twips.h"

using namespace tolv::front;
using tolv::test::example_file;
using tolv::test::file_lines;
using tolv::test::FreshProgram;
using tolv::test::write_text;

namespace {

// The text carries the limit itself, so it matches only in tests that call started(p, 2).
const QString kTooMany = QStringLiteral("ONLY 2 Data Sets Allowed!  Maximum Number Reached.");

// The store as start-up leaves it, with an output file and a started engine.
Module1& started(FreshProgram& p, int maximum_ds = 50) {
  // The reference is to the program's one store, so what the chooser and the loader write shows
  // through m at once. MaximumDS is set after the built-in defaults, so the caller's limit is the
  // one in force when the engine starts.
  Module1& m = the_store();
  InitPlotColors();
  set_builtin_defaults(m, QSize(15360, 11520));
  m.MaximumDS = maximum_ds;
  m.FirstGeneralParam = kFirstGeneralSlot;
  tolv::test::start_engine_with_output(p);
  return m;
}

// The folder is set after the chooser is shown, and the file list must hold that folder's names
// before add() can find one. Files written to the folder later need another set_folder.
FileList1* chooser_in(const QString& folder) {
  FileList1* c = show_file_chooser();
  c->set_folder(folder);
  return c;
}

// Picks one name as a user would. The old selection is cleared first, so AddFile_Click acts on
// this name and not on the one added before. A name not in the list fails the test, but QVERIFY2
// returns from this helper and not from its caller.
void add(FileList1* c, const QString& name) {
  const auto found = c->file_list()->findItems(name, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(name));
  c->file_list()->clearSelection();
  found.front()->setSelected(true);
  c->AddFile_Click();
}

// Makes one string of a call sequence, so that a failed QCOMPARE prints both sequences and not
// just an index. Both sides get the same trailing blank.
std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += n + ' ';
  return out;
}

// cleanPath leaves no slash at the end, so tests can append "/name" and compare the result with
// the stored FileNames exactly.
QString examples() { return QDir::cleanPath(example_file(QString())); }

// Without a log window the list is empty, and value(0) on it then gives an empty string, so a
// comparison fails instead of reading past the end.
QStringList fit_log_lines() {
  QStringList out;
  if (Fitting* w = fit_log())
    for (int i = 0; i < w->list()->count(); ++i) out << w->list()->item(i)->text();
  return out;
}

// A data file of N points with XI from 6.5 on.
void write_scan(const QString& path, int n) {
  QByteArray text;
  // Six decimals keep the 1e-5 step visible, so neighbouring points differ: 6.500000, 6.500010,
  // 6.500020. With 40000 points the last one is 6.899990. The second column stays at 0.5.
  for (int i = 0; i < n; ++i) text += QByteArray::number(6.5 + i * 1e-5, 'f', 6) + " 0.5\n";
  write_text(path, text);
}

}  // namespace

// Each test builds its own FreshProgram, whose answers() stands in for the user: it supplies the
// replies to file dialogs and records every message and dialog. Checking the whole list or count
// of messages therefore also proves that no further message came up. A slot named like a test with
// _data added supplies that test's rows, and Qt Test runs the test once for each row.
class LoadingTest : public QObject {
  Q_OBJECT
 private slots:
  void ok_without_files_asks_again_and_changes_nothing() {
    FreshProgram p;
    started(p);
    FileList1* c = chooser_in(examples());
    c->EndData_Click();
    QCOMPARE(p.answers().message_texts(), QStringList{QStringLiteral("NO Files Were Chosen! Try Again.")});
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Data Error"));
    QCOMPARE(p.answers().messages()[0].icon, tolv::desktop::MsgIcon::Exclamation);
    // The refusal comes before any loading: the chooser stays up, and neither the fit log nor the
    // main window has been created.
    QVERIFY(c->isVisible());
    QVERIFY(!fit_log());
    QVERIFY(!main_window());
  }

  // Cancelling the fit-file dialog loads nothing and brings the chooser back.
  void fit_file_cancelled_brings_the_chooser_back() {
    FreshProgram p;
    Module1& m = started(p);
    FileList1* c = chooser_in(examples());
    // No answer_file came before this, so the dialog is answered as cancelled.
    c->fit_file_action()->trigger();
    QCOMPARE(p.answers().file_dialogs().size(), std::size_t(1));
    QCOMPARE(p.answers().file_dialogs()[0].title, QStringLiteral("Fit-File Name"));
    QVERIFY(p.answers().messages().empty());
    QVERIFY(c->isVisible());
    QCOMPARE(m.NumDataSets, 0);
    QVERIFY(!main_window());
  }

  void chosen_files_load_through_the_engine_and_open_the_main_window() {
    FreshProgram p;
    Module1& m = started(p);
    std::vector<std::string> calls;
    EngineLibrary::instance().set_call_observer([&](const char* name) { calls.emplace_back(name); });
    FileList1* c = chooser_in(examples());
    for (const char* f : {"monomer_dimer_20k.dat", "monomer_dimer_25k.dat", "monomer_abs_18k.dat"})
      add(c, QString::fromLatin1(f));
    QCOMPARE(c->data_files()->count(), 3);
    // File names count from 0 and data sets from 1: the third file is FileNames(2) here and
    // PointsInSet(3) below.
    QCOMPARE(m.FileNames(2), examples() + QStringLiteral("/monomer_abs_18k.dat"));
    c->EndData_Click();
    QCoreApplication::processEvents();

    // One getdatar for each of the three files, then a single pass of parameter, scale factor and
    // set-up calls over all of them. Scale factors are fetched before setup_data and put back
    // after it.
    const std::vector<std::string> want{"init_lbhandle", "init_namwr", "getdatar", "getdatar",
                                        "getdatar", "parvex4_5", "get_scfactors", "setup_data",
                                        "put_scfactors"};
    std::vector<std::string> seen = calls;
    // Repeats of init_lbhandle are dropped wherever they fall, so their number is not fixed by
    // this test. The search starts one past the beginning to keep the first call, which must still
    // come before all others. What remains is cut to the nine names in want.
    seen.erase(std::remove(seen.begin() + 1, seen.end(), "init_lbhandle"), seen.end());
    seen.resize(std::min(seen.size(), want.size()));  // the main window's own calls follow
    QCOMPARE(QString::fromStdString(join(seen)), QString::fromStdString(join(want)));

    QCOMPARE(m.NumDataSets, 3);
    QCOMPARE(m.NumActiveSets, 3);
    QCOMPARE(m.PointsInSet(1), 301);
    QCOMPARE(m.PointsInSet(3), 151);
    QCOMPARE(m.NumPoints, 301 + 301 + 151);
    QCOMPARE(m.NumFitPoints, m.NumPoints);
    QCOMPARE(m.RangeLast(2), 301);
    // -1 stands for true in these 16-bit flags, as it does in the result of LoadListFile; a plain
    // 1 would fail the comparison.
    QCOMPARE(m.DataSetActive(3), int16_t(-1));
    QCOMPARE(m.XiLow(1), m.AllPoints(1).Xi);
    // Sets lie one after another in AllPoints, counted from 1, so set 1 with its 301 points ends
    // at AllPoints(301).
    QCOMPARE(m.XiHigh(1), m.AllPoints(301).Xi);
    QCOMPARE(m.SpeedFactor(0), 1.0);
    QCOMPARE(fit_log_lines().value(0), QStringLiteral(" OUTPUT FILE :: ") + m.OutFileName);
    QVERIFY(fit_log_lines().contains(QStringLiteral(" Data Ranges Are Now :")));
    // The two texts are not the same: the fit log has a blank before the colon and the output file
    // has none.
    QVERIFY(file_lines(m.OutFileName).contains(QStringLiteral(" Data Ranges Are Now:")));
    QVERIFY(main_window());
    QVERIFY(!file_chooser());
    EngineLibrary::instance().set_call_observer({});
  }

  // 54 characters is the longest path shown whole. At 55 the entry becomes "..." and the last 51
  // characters, which is 54 again, so no entry is longer than that.
  void entries_show_long_paths_by_their_end_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("whole");
    QTest::newRow("54") << 54 << true;
    QTest::newRow("55") << 55 << false;
  }
  void entries_show_long_paths_by_their_end() {
    QFETCH(int, length);
    QFETCH(bool, whole);
    // Each added letter depends on its position, starting with 'd' at index 3, so a cut one place
    // too early or too late gives a different text and fails.
    QString path = QStringLiteral("/d/");
    while (path.size() < length) path += QChar(char16_t(u'a' + path.size() % 26));
    const QString shown = FileList1::entry_text(path);
    QCOMPARE(shown, whole ? path : QStringLiteral("...") + path.right(51));
  }

  void long_paths_show_their_file_names_and_keep_the_whole_path() {
    FreshProgram p;
    Module1& m = started(p);
    // The folder part alone is longer than 54 characters, so every entry is cut at its start
    // before the list shortens it again to fit its width. The three names differ in two digits
    // near the end, which must survive both cuts.
    const QString folder =
        p.work_dir() + QStringLiteral("/experiment_2026_12_21/cell_2_interference/monomer_dimer_run");
    QVERIFY(QDir().mkpath(folder));
    const QStringList names{"monomer_dimer_20k.dat", "monomer_dimer_25k.dat", "monomer_dimer_30k.dat"};
    for (const QString& name : names) write_scan(folder + u'/' + name, 5);
    FileList1* c = chooser_in(folder);
    // Pending layout events must run before widths are measured; otherwise the viewport may not
    // yet have its final size.
    QCoreApplication::processEvents();
    for (const QString& name : names) add(c, name);
    QCoreApplication::processEvents();

    // The window keeps its design size.
    QCOMPARE(c->size(), QSize(tolv::desktop::twips_to_pixels_x(5790), tolv::desktop::twips_to_pixels_y(4920)));
    QListWidget* chosen = c->data_files();
    // The cast gives null if the list uses another delegate, and the next line stops the test
    // before it is called. shown_text takes the list and the index, so this one delegate is also
    // asked about the file list below.
    auto* delegate = dynamic_cast<PathElidingDelegate*>(chosen->itemDelegate());
    QVERIFY(delegate);
    const QFontMetrics metrics(chosen->font());
    QStringList shown;
    for (int i = 0; i < names.size(); ++i) {
      const QString path = folder + u'/' + names[i];
      QListWidgetItem* item = chosen->item(i);
      QCOMPARE(m.FileNames(i), path);
      QCOMPARE(item->text(), FileList1::entry_text(path));
      QCOMPARE(item->toolTip(), path);
      // Three texts are kept apart here: the item's text is the 54-character entry, the tool tip
      // is the whole path, and shown_text is what fits the list. The last must keep "/name" whole
      // and be no wider than the viewport.
      const QString text = delegate->shown_text(*chosen, chosen->model()->index(i, 0));
      QVERIFY2(text.endsWith(u'/' + names[i]), qPrintable(text));
      QVERIFY2(metrics.horizontalAdvance(text) <= chosen->viewport()->width(), qPrintable(text));
      shown << text;
    }
    // A set drops duplicates, so its size equals the number of names only if no two entries look
    // alike on screen.
    QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), names.size());

    // The file list shows each name whole beside the folder list.
    QListWidget* files = c->file_list();
    for (int i = 0; i < files->count(); ++i) {
      const QString text = delegate->shown_text(*files, files->model()->index(i, 0));
      QCOMPARE(text, files->item(i)->text());
      QCOMPARE(files->item(i)->toolTip(), folder + u'/' + files->item(i)->text());
    }
    QVERIFY(files->geometry().right() < c->dir_list()->geometry().left());
  }

  void the_chooser_takes_at_most_maximum_ds_files() {
    FreshProgram p;
    // With a limit of 2 the first two adds succeed even though they name the same file: each takes
    // a place of its own. The third is refused with a message and leaves both the list and the
    // stored names at two.
    Module1& m = started(p, 2);
    FileList1* c = chooser_in(examples());
    add(c, QStringLiteral("monomer_dimer_20k.dat"));
    add(c, QStringLiteral("monomer_dimer_20k.dat"));  // the same file may come twice
    QVERIFY(p.answers().messages().empty());
    add(c, QStringLiteral("monomer_dimer_25k.dat"));
    QCOMPARE(p.answers().message_texts(), QStringList{kTooMany});
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Too Many Data Sets"));
    QCOMPARE(c->data_files()->count(), 2);
    QCOMPARE(m.FileNames(1), m.FileNames(0));
  }

  void removing_an_entry_closes_the_gap() {
    FreshProgram p;
    Module1& m = started(p);
    FileList1* c = chooser_in(examples());
    add(c, QStringLiteral("monomer_dimer_20k.dat"));
    add(c, QStringLiteral("monomer_dimer_25k.dat"));
    add(c, QStringLiteral("monomer_abs_18k.dat"));
    // The middle entry goes, so the third file must move from index 2 to index 1 in the stored
    // names and in the list alike. If only one of them moved, a row would stand for the wrong
    // file.
    c->data_files()->item(1)->setSelected(true);
    c->RemoveFile_Click();
    QCOMPARE(c->data_files()->count(), 2);
    QCOMPARE(m.FileNames(0), examples() + QStringLiteral("/monomer_dimer_20k.dat"));
    QCOMPARE(m.FileNames(1), examples() + QStringLiteral("/monomer_abs_18k.dat"));
    // The 54 and 51 rule is written out here and not taken from entry_text, and both cases are
    // covered because the length depends on where the examples lie.
    QCOMPARE(c->data_files()->item(1)->text(), m.FileNames(1).size() > 54
                                                  ? QStringLiteral("...") + m.FileNames(1).right(51)
                                                  : m.FileNames(1));
  }

  void a_path_too_long_for_the_engine_is_refused_by_name() {
    FreshProgram p;
    started(p);
    QString folder = p.work_dir();
    while (folder.toLocal8Bit().size() < 130) folder += QStringLiteral("/a_rather_long_folder_name");
    // The folder alone is already at least 130 bytes in the local encoding, more than the 127 that
    // fit, so the full path is too long whatever the file is called. The length is counted in
    // bytes because a character may take several.
    QVERIFY(QDir().mkpath(folder));
    write_scan(folder + QStringLiteral("/scan.dat"), 5);
    FileList1* c = chooser_in(folder);
    add(c, QStringLiteral("scan.dat"));
    QCOMPARE(c->data_files()->count(), 0);
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY(p.answers().messages()[0].text.contains(folder + QStringLiteral("/scan.dat")));
  }

  // The engine reads the trimmed name: a file whose name ends in a blank
  // would be read as another file, or not at all.
  void a_data_file_name_ending_in_a_blank_is_refused_by_name() {
    FreshProgram p;
    started(p);
    // The file really exists under the name with the blank, so the refusal is due to the name and
    // not to a missing file.
    write_scan(p.work_file(QStringLiteral("scan.dat ")), 5);
    FileList1* c = chooser_in(p.work_dir());
    add(c, QStringLiteral("scan.dat "));
    QCOMPARE(c->data_files()->count(), 0);
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY(p.answers().messages()[0].text.contains(p.work_file(QStringLiteral("scan.dat "))));
  }

  void a_list_file_loads_the_existing_names_in_order() {
    FreshProgram p;
    Module1& m = started(p);
    const QString list = p.work_file(QStringLiteral("runs.lst"));
    const QByteArray a = example_file(QStringLiteral("monomer_dimer_20k.dat")).toLocal8Bit();
    const QByteArray b = example_file(QStringLiteral("monomer_abs_18k.dat")).toLocal8Bit();
    // Blank lines and the missing file take no number. The second scan stands on the fifth line,
    // yet it becomes FileNames(1) and data set 2, with its 151 points. The CR before each line end
    // must not become part of a name.
    write_text(list, "\r\n" + a + "\r\n/no/such/file.dat\r\n\r\n" + b + "\r\n");
    // The reply has to be in place before LoadListFile opens its dialog, as the call does not
    // return until the dialog is answered.
    p.answers().answer_file(list);
    QCOMPARE(LoadListFile(), int16_t(-1));
    QCOMPARE(p.answers().file_dialogs()[0].title, QStringLiteral("List File Name"));
    QCOMPARE(p.answers().file_dialogs()[0].filter, QStringLiteral("List File | *.*"));
    // The missing file is named (see a_list_file_names_its_missing_files).
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY(p.answers().messages()[0].text.contains(QStringLiteral("/no/such/file.dat")));
    QCOMPARE(m.NumDataSets, 2);
    QCOMPARE(m.FileNames(0), QString::fromLocal8Bit(a));
    QCOMPARE(m.FileNames(1), QString::fromLocal8Bit(b));
    QCOMPARE(m.PointsInSet(2), 151);
    const QStringList out = file_lines(m.OutFileName);
    const auto at = out.indexOf(QStringLiteral("Using ListFile: ") + list);
    QVERIFY(at >= 0);
    QCOMPARE(out.value(at + 1), QString());
    QCOMPARE(fit_log_lines().value(0),
             QStringLiteral(" OUTPUT FILE :: ") + m.OutFileName + QStringLiteral("   LIST FILE :: ") + list);
    QVERIFY(main_window());
  }

  // Names of files that are not there load nothing; the files found load as
  // ever, numbered in order, and every missing name is in the fit log, right
  // after the list file's line, and in one message.
  void a_list_file_names_its_missing_files_data() {
    QTest::addColumn<QByteArray>("text");  // {a}: an existing scan
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("named_in_message");
    // The last two columns are the number of sets loaded and the number of missing names the
    // message spells out. The title changes when nothing at all could be loaded.
    QTest::newRow("a bare name and a path") << QByteArray("{a}\r\nmissing_here.dat\r\n/no/such/file.dat\r\n{a}\r\n")
                                           << QStringList{"missing_here.dat", "/no/such/file.dat"} << 2
                                           << QStringLiteral("Data Files Missing!") << 2;
    // The shipped list of bare names, read from another working folder.
    QFile shipped(example_file(QStringLiteral("monomer_dimer.lst")));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray bare = shipped.readAll();
    QStringList bare_names;
    // Trimming takes off the CR of a CRLF line end, so the expected names compare equal with the
    // names in the message and the log.
    for (const QByteArray& line : bare.split('\n'))
      if (!line.trimmed().isEmpty()) bare_names << QString::fromLatin1(line.trimmed());
    QTest::newRow("bare names from another folder") << bare << bare_names << 0
                                                    << QStringLiteral("All Data Files Missing!") << 3;
    QByteArray many = "{a}\r\n";
    QStringList many_names;
    // Five names more than the message shows, so it must end its list with "and 5 more" while the
    // fit log still has all of them.
    for (int i = 1; i <= kMissingNamesShown + 5; ++i) {
      many_names << QStringLiteral("/no/such/run%1.dat").arg(i);
      many += many_names.back().toLatin1() + "\r\n";
    }
    QTest::newRow("more than the message shows") << many << many_names << 1
                                                 << QStringLiteral("Data Files Missing!") << kMissingNamesShown;
  }
  void a_list_file_names_its_missing_files() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, missing);
    QFETCH(int, loaded);
    QFETCH(QString, title);
    QFETCH(int, named_in_message);
    FreshProgram p;
    Module1& m = started(p);
    const QByteArray a = example_file(QStringLiteral("monomer_dimer_20k.dat")).toLocal8Bit();
    const QString list = p.work_file(QStringLiteral("runs.lst"));
    write_text(list, text.replace("{a}", a));
    p.answers().answer_file(list);
    QCOMPARE(LoadListFile(), int16_t(-1));

    QCOMPARE(m.NumDataSets, loaded);
    // Every name that loads in these rows is the scan put in for {a}, so one comparison serves for
    // each set.
    for (int d = 1; d <= loaded; ++d) QCOMPARE(m.FileNames(d - 1), QString::fromLocal8Bit(a));
    QVERIFY(main_window());
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    const tolv::desktop::MessageRequest& message = p.answers().messages()[0];
    QCOMPARE(message.title, title);
    int named = 0;
    // A name counts only where it ends a line or the whole message, so a name that merely begins a
    // longer one is not counted.
    for (const QString& name : missing) named += message.text.contains(name + u'\n') || message.text.endsWith(name);
    QCOMPARE(named, named_in_message);
    if (named < missing.size())
      QVERIFY(message.text.contains(QStringLiteral("and %1 more").arg(missing.size() - named)));
    // A bare name is looked up in the working folder, so the message gives that folder if at least
    // one missing name is bare. With full paths alone the folder would explain nothing and must
    // not appear.
    const bool bare = std::any_of(missing.begin(), missing.end(), [](const QString& n) { return !n.startsWith(u'/'); });
    QCOMPARE(message.text.contains(QDir::toNativeSeparators(QDir::currentPath())), bare);
    QStringList logged;
    for (const QString& name : missing) logged << QStringLiteral(" MISSING DATA FILE :: ") + name;
    QCOMPARE(fit_log_lines().mid(1, missing.size()), logged);

    // With no data set the fit says so, and a data set can be added.
    if (loaded > 0) return;
    auto* window = static_cast<Param1*>(main_window());
    window->menus().FitIt->trigger();
    QCOMPARE(p.answers().messages().size(), std::size_t(2));
    QVERIFY(p.answers().messages()[1].text.startsWith(QStringLiteral("NO Data to Fit!")));
    // The reply is queued before the menu action opens its file dialog. The new file becomes set
    // 1, and all its points are fit points.
    p.answers().answer_file(QString::fromLocal8Bit(a));
    window->menus().AddOneFile->trigger();
    QCOMPARE(m.NumDataSets, 1);
    QCOMPARE(m.NumFitPoints, m.PointsInSet(1));
    QVERIFY(m.NumFitPoints > 0);
  }

  void a_list_file_stops_at_maximum_ds_names_data() {
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a third name") << QByteArray("{b}\r\n") << true;
    // Only names count: blank lines and lines naming no file after the
    // limit are not names the program had to leave out.
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n   \r\n") << false;
    QTest::newRow("a missing file") << QByteArray("/no/such/file.dat\r\n") << false;
    QTest::newRow("blank lines, then a name") << QByteArray("\r\n\r\n{b}\r\n") << true;
    QTest::newRow("nothing more") << QByteArray() << false;
  }
  void a_list_file_stops_at_maximum_ds_names() {
    QFETCH(QByteArray, tail);
    QFETCH(bool, refused);
    FreshProgram p;
    Module1& m = started(p, 2);
    const QByteArray a = example_file(QStringLiteral("monomer_dimer_20k.dat")).toLocal8Bit();
    const QByteArray b = example_file(QStringLiteral("monomer_dimer_25k.dat")).toLocal8Bit();
    const QString list = p.work_file(QStringLiteral("runs.lst"));
    // The two lines for the same scan already fill the limit of 2, so the tail alone decides
    // whether the message appears. The loaded result is the same in every row: 2 sets and 301 +
    // 301 = 602 points.
    write_text(list, a + "\r\n" + a + "\r\n" + QByteArray(tail).replace("{b}", b));
    p.answers().answer_file(list);
    QCOMPARE(LoadListFile(), int16_t(-1));
    QCOMPARE(p.answers().message_texts(), refused ? QStringList{kTooMany} : QStringList{});
    QCOMPARE(m.NumDataSets, 2);
    QCOMPARE(m.NumPoints, 602);
  }

  void a_list_file_name_too_long_for_the_engine_is_refused_by_name() {
    // Cut to 127 bytes the name would be another file's; it is left out and
    // named, and the other names load as usual.
    FreshProgram p;
    Module1& m = started(p);
    QString folder = p.work_dir();
    while (folder.toLocal8Bit().size() < 130) folder += QStringLiteral("/a_rather_long_folder_name");
    QVERIFY(QDir().mkpath(folder));
    const QString too_long = folder + QStringLiteral("/scan.dat");
    write_scan(too_long, 5);
    const QByteArray b = example_file(QStringLiteral("monomer_abs_18k.dat")).toLocal8Bit();
    const QString list = p.work_file(QStringLiteral("runs.lst"));
    write_text(list, too_long.toLocal8Bit() + "\r\n" + b + "\r\n");
    p.answers().answer_file(list);
    QCOMPARE(LoadListFile(), int16_t(-1));
    // One message for the one name left out. The scan after it then becomes set 1, so a refused
    // name leaves no gap in the numbering.
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY(p.answers().messages()[0].text.contains(too_long));
    QCOMPARE(m.NumDataSets, 1);
    QCOMPARE(m.FileNames(0), QString::fromLocal8Bit(b));
    QCOMPARE(m.PointsInSet(1), 151);
  }

  void a_list_file_name_with_blanks_around_it_is_refused_by_name() {
    FreshProgram p;
    Module1& m = started(p);
    const QByteArray a = example_file(QStringLiteral("monomer_dimer_20k.dat")).toLocal8Bit();
    const QByteArray b = example_file(QStringLiteral("monomer_abs_18k.dat")).toLocal8Bit();
    const QString list = p.work_file(QStringLiteral("runs.lst"));
    // The first name begins with a blank, the second ends with one and the third is plain. Both
    // files exist without the blank, so quietly trimming would load three sets; instead the first
    // two names each get a message of their own and only the third loads.
    write_text(list, " " + a + "\r\n" + b + " \r\n" + b + "\r\n");
    p.answers().answer_file(list);
    QCOMPARE(LoadListFile(), int16_t(-1));
    const QStringList texts = p.answers().message_texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[0].startsWith(QStringLiteral("The file name begins or ends with a blank:")));
    QVERIFY(texts[0].contains(QString::fromLocal8Bit(" " + a)));
    QVERIFY(texts[1].contains(QString::fromLocal8Bit(b + " ")));
    QCOMPARE(m.NumDataSets, 1);
    QCOMPARE(m.FileNames(0), QString::fromLocal8Bit(b));
  }

  // A FIFO would block the program until someone writes to it; a huge file
  // would take minutes.  Both are refused at once and the chooser comes back.
  void a_list_file_that_is_no_list_is_refused_at_once_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("message");
    QTest::newRow("fifo") << QStringLiteral("fifo") << false;
    QTest::newRow("larger than any list file") << QStringLiteral("large") << true;
  }
  void a_list_file_that_is_no_list_is_refused_at_once() {
    QFETCH(QString, kind);
    QFETCH(bool, message);
    FreshProgram p;
    Module1& m = started(p);
    const QString list = p.work_file(QStringLiteral("runs.lst"));
    if (kind == QLatin1String("fifo")) {
      // Nobody opens the FIFO for writing, so a plain blocking open for reading would never return
      // and the test would hang here rather than fail.
      QCOMPARE(::mkfifo(QFile::encodeName(list).constData(), 0666), 0);
    } else {
      QFile f(list);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // One byte over the limit is the smallest size refused. resize sets the length without the
      // test writing any content.
      QVERIFY(f.resize(kMaxListFileBytes + 1));
    }
    p.answers().answer_file(list);
    // 0 is the false of these flags: nothing was loaded and no main window opened. The FIFO is
    // turned down without a message, while the large file is named in one.
    QCOMPARE(LoadListFile(), int16_t(0));
    QCOMPARE(m.NumDataSets, 0);
    QVERIFY(!main_window());
    QCOMPARE(p.answers().messages().size(), std::size_t(message ? 1 : 0));
    if (message) QVERIFY(p.answers().message_texts()[0].contains(list));
  }

  void a_cancelled_list_file_brings_the_chooser_back() {
    FreshProgram p;
    started(p);
    FileList1* c = chooser_in(examples());
    // One file is chosen before the cancelled dialog, so the count of 1 afterwards shows that the
    // user's choice is kept and not just that the window is back.
    add(c, QStringLiteral("monomer_dimer_20k.dat"));
    c->IsListFile_Click();  // the dialog is cancelled
    QVERIFY(c->isVisible());
    QCOMPARE(c->data_files()->count(), 1);
    QVERIFY(!main_window());
  }

  void a_file_without_points_becomes_a_set_without_points() {
    FreshProgram p;
    Module1& m = started(p);
    write_text(p.work_file(QStringLiteral("empty.dat")), "");
    FileList1* c = chooser_in(p.work_dir());
    add(c, QStringLiteral("empty.dat"));
    // Changing the folder replaces the names on offer but keeps the files already chosen, so one
    // load can mix folders.
    c->set_folder(examples());
    add(c, QStringLiteral("monomer_abs_18k.dat"));
    c->EndData_Click();
    QCOMPARE(m.NumDataSets, 2);
    // The file without points still uses up number 1, with its range and low value at zero. The
    // scan after it stays set 2, and so the very first fit point belongs to set 2.
    QCOMPARE(m.PointsInSet(1), 0);
    QCOMPARE(m.RangeLast(1), 0);
    QCOMPARE(m.XiLow(1), 0.0);
    QCOMPARE(m.PointsInSet(2), 151);
    QCOMPARE(m.NumFitPoints, 151);
    QCOMPARE(m.FitPointSet(1), 2);
    QVERIFY(main_window());
  }

  void a_set_may_hold_more_points_than_a_16_bit_count() {
    FreshProgram p;
    Module1& m = started(p);
    // 40000 is above 32767, the largest signed 16-bit number, so a count or index held in 16 bits
    // would show up as a wrong or negative value in the checks below.
    write_scan(p.work_file(QStringLiteral("long.dat")), 40000);
    FileList1* c = chooser_in(p.work_dir());
    add(c, QStringLiteral("long.dat"));
    c->set_folder(examples());
    add(c, QStringLiteral("monomer_abs_18k.dat"));
    c->EndData_Click();
    QCOMPARE(m.PointsInSet(1), 40000);
    QCOMPARE(m.RangeLast(1), 40000);
    QCOMPARE(m.XiHigh(1), m.AllPoints(40000).Xi);
    // The second set's points follow the first set's 40000.
    QCOMPARE(m.XiLow(2), m.AllPoints(40001).Xi);
    QCOMPARE(m.NumFitPoints, 40000 + 151);
    // Fit points are numbered across all sets: 1 to 40000 belong to set 1, so 40001 is the first
    // of set 2.
    QCOMPARE(m.FitPointSet(40001), 2);
    const QStringList out = file_lines(m.OutFileName);
    // The values inside the brackets are left open; the indices around them are what is checked,
    // above all the 40000 written in full.
    QVERIFY(std::any_of(out.begin(), out.end(), [](const QString& line) {
      return line.startsWith(QStringLiteral("Orig.DS#1 :: XI(1,1) [")) &&
             line.contains(QStringLiteral("] to XI(1,40000) ["));
    }));
  }

  void loading_stops_at_the_file_that_fills_the_point_table() {
    FreshProgram p;
    Module1& m = started(p);
    FileList1* c = chooser_in(p.work_dir());
    for (int i = 1; i <= 5; ++i) {
      const QString name = QStringLiteral("big%1.dat").arg(i);
      write_scan(p.work_file(name), 30000);
    }
    // The chooser first read this folder when it was still empty. Setting it again lists the five
    // new files, which add() needs to find.
    c->set_folder(p.work_dir());
    for (int i = 1; i <= 5; ++i) add(c, QStringLiteral("big%1.dat").arg(i));
    c->EndData_Click();
    QCOMPARE(p.answers().message_texts(),
             QStringList{QStringLiteral("The maximum number of data points has been reached.\n"
                                        "The number of files being used is now 4.\n"
                                        "Some points probably have been ignored for the last, \n"
                                        "good datafile.")});
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Maximum Datapoints Reached"));
    // The five files hold 150000 points, but the table takes 102399. Three files use 90000, the
    // fourth gets the remaining 12399 of its 30000, and the fifth does not become a set. The
    // fourth counts as a set although it was cut short.
    QCOMPARE(m.NumDataSets, 4);
    QCOMPARE(m.NumPoints, 102399);
    QCOMPARE(m.PointsInSet(4), 102399 - 90000);
    QCOMPARE(m.NumFitPoints, 102399);
  }
};

TOLV_TEST_MAIN(LoadingTest)
#include "loading_test.moc"
