// Saving the state of an analysis as a fit-file and restoring it from the
// chooser, with the real engine and the example scans: what is written, the
// names refused, a save that fails half-way, the reader's refusals, a
// missing data file, and a whole saved fit restored in a new run.
#include <cmath>
#include <functional>

#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/analysis_events.h"
#include "session/deviations_switch.h"
#include "test_param_fixture.h"
#include "common/active_data_build.h"
#include "session/fit_file_reader.h"
#include "session/fit_file_writer.h"
#include "app/file_chooser.h"
#include "main/fit_option_commands.h"
#include "main/main_menus.h"
#include "private_profile.h"
#include "saved_state_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

std::string key_of_file(const QString& file, const char* section, const char* key) {
  return tolv::desktop::GetPrivateProfileString(section, key, "<none>", 200,
                                                QFile::encodeName(file).toStdString());
}

// Runs the save command directly, with PATH as the one queued answer to its file dialog. PATH
// comes back whether or not a file was written, so a test of a refusal must look at the disk.
// WRITER stands in for the function that writes each key, which lets a test make the save fail at
// a chosen one.
QString save_to(LoadedAnalysis& a, const QString& path,
                const ProfileKeyWriter& writer = write_profile_key) {
  FileAnswers files;
  files.install();
  files.answer(path);
  SaveCurrentState_Click(a.context(), writer);
  return path;
}

// Loads the fit-file PATH in a program standing at its chooser.
bool load_in_new_run(const QString& path) {
  // The answer has to be queued before LoadFitFile asks for a name. The result is false when the
  // fit-file is refused.
  FileAnswers files;
  files.install();
  files.answer(path);
  return LoadFitFile();
}

// Gives a test scans of its own to delete or put at risk, so the shared examples stay as they are.
// The target names are built as in copies_in(), and the two must change together.
void copy_examples_to(const QString& folder) {
  for (const QString& f : three_scans()) QFile::copy(f, QDir(folder).filePath(QFileInfo(f).fileName()));
}

// Keeps the order of three_scans(), so copies[1] is the file of data set 2.
QStringList copies_in(const QString& folder) {
  QStringList out;
  for (const QString& f : three_scans()) out << QDir(folder).filePath(QFileInfo(f).fileName());
  return out;
}

// The state of an analysis that a fit-file keeps, with the table's texts.
struct Kept {
  // Six texts for each data set in turn, followed by the six general parameters. The list below it
  // covers the cells of the data sets only.
  QStringList cells;
  QList<bool> enabled;
  // An entry of left_out joins set and point as set * 100000 + point: point 200 of set 1 is
  // 100200.
  QList<int> active, first, last, left_out;
  QList<double> xi_low, xi_high, speed, conc;
  QList<int> common_k;
  double lower = 0, upper = 0;
  int fit_points = 0;
  bool operator==(const Kept&) const = default;
};

// Takes the texts and enabled states from the window and the rest from its store, so a restored
// analysis must agree in both. Everything is copied, and the result can outlive the analysis.
Kept kept_state(Param1& w) {
  Module1& m = w.store();
  Kept k;
  GridCells& cells = w.cells();
  for (int s = 1; s <= m.NumDataSets; ++s) {
    for (int p = 0; p < 6; ++p) {
      const int c = cells.cell(s, p);
      k.cells << cells.value_box(c)->text();
      k.enabled << cells.value_box(c)->isEnabled();
    }
    k.active << m.DataSetActive(s);
    k.first << m.RangeFirst(s);
    k.last << m.RangeLast(s);
    k.xi_low << m.XiLow(s);
    k.xi_high << m.XiHigh(s);
    // The factors count from 0 while the other values of a set count from 1: set 3 has
    // SpeedFactor(2).
    k.speed << m.SpeedFactor(s - 1);
    k.conc << m.ConcFactor(s - 1);
    // An offset, not the first point itself: points count from 1, and o + p is point p of the set.
    const int32_t o = first_record(m, s);
    // A negative weight marks a left-out point. Points outside the range carry one too, so only
    // the range is searched for points left out singly.
    for (int p = m.RangeFirst(s); p <= m.RangeLast(s); ++p)
      if (m.AllPoints(o + p).Weight < 0) k.left_out << s * 100000 + p;
  }
  for (int g = 0; g < 6; ++g) k.cells << cells.value_box(cells.general_cell(g))->text();
  for (int p = 2; p < 6; ++p) k.common_k << m.CommonK(p);
  k.lower = m.LowerLimit;
  k.upper = m.UpperLimit;
  k.fit_points = m.NumFitPoints;
  return k;
}

// Searches from the end, because the output file gathers the results of one fit after another and
// the latest is wanted. Without such a line the result is empty, and a caller must check for that,
// since two empty results would compare as equal.
QString last_variance_line(const QString& out) {
  const QStringList lines = lines_of(out);
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines[i].startsWith(QStringLiteral(" VARIANCE OF FIT"))) return lines[i];
  return {};
}

}  // namespace

class FitFileTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function and each data row. A failed check returns from its
  // test at once, so the hooks and windows are cleared here and not at the end of the tests.
  void cleanup() {
    desktop_reset();
    LoadedAnalysis::close_windows();
  }

  // ---- Writer ------------------------------------------------------------------

  void save_reads_the_table_writes_the_state_and_notes_it() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    MessageLog messages;
    messages.install();
    a.cell(1, 0)->setText(QStringLiteral("0.25"));  // typed, not yet read
    FileAnswers files;
    files.install();
    const QString path = dir.filePath(QStringLiteral("state.fit"));
    files.answer(path);
    // Goes through the menu action, unlike save_to(), and so covers its connection to the command
    // as well.
    a.window().menus().SaveCurrentState->trigger();

    QVERIFY(messages.shown.empty());
    QCOMPARE(files.asked.size(), std::size_t(1));
    QCOMPARE(files.asked[0].title, QStringLiteral("Save Current Fitting State"));
    QCOMPARE(files.asked[0].filter, QStringLiteral("Current Fitting| *.* "));
    QCOMPARE(files.asked[0].file_name, QStringLiteral("*.*"));
    QVERIFY(files.asked[0].confirm_overwrite && files.asked[0].confirm_create);
    QCOMPARE(key_of_file(path, "FileCount", "number"), std::string("3"));
    // The typed 0.25 has reached the file, so the save reads the table first. Values are written
    // with a sign, six decimals and an exponent.
    QCOMPARE(key_of_file(path, "Fitting Parameters", "Par001"), std::string("+2.500000E-01"));
    QCOMPARE(key_of_file(path, "File03", "name"), three_scans()[2].toStdString());
    QCOMPARE(key_of_file(path, "Creation", "OutFile"), a.m().OutFileName.toStdString());
    // The note stands between two blank lines. The last entry of the list comes after them and is
    // not compared.
    QCOMPARE(a.output_lines().mid(a.output_lines().size() - 4, 3),
             (QStringList{QString(), QStringLiteral("Saved Fitting State: ") + path, QString()}));
    // WorkDir ends in a slash, which currentPath() leaves off.
    QCOMPARE(QDir::currentPath() + u'/', a.m().WorkDir);
  }

  // After a fit the table shows each value to a few digits only; the file
  // keeps the value itself unless its cell was typed over.
  void untouched_cells_keep_their_full_values() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    // The slot takes the parameter first and the set second, while cell() takes the set first:
    // cell(2, 1) and set_param_slot(1, 2) are the same value.
    m.Params(set_param_slot(1, 1)) = -1.789004;
    m.Params(general_param_slot(0)) = 0.8035484;
    // The values go to the engine as well as the store, and then the table is filled from them, as
    // after a fit.
    engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
    a.window().Setup_paramtbl();
    // The cell has lost the last digits of -1.789004. A save that took this text back would write
    // -1.789000E+00.
    QCOMPARE(a.cell(1, 1)->text(), QStringLiteral("-1.7890"));
    a.cell(2, 1)->setText(QStringLiteral("-2.5"));
    QTemporaryDir dir;
    const QString path = save_to(a, dir.filePath(QStringLiteral("state.fit")));
    // The key number is 50 * parameter + set: parameter 1 gives Par051 for set 1 and Par052 for
    // set 2. The general parameters follow the six blocks of 50, from Par301 on.
    QCOMPARE(key_of_file(path, "Fitting Parameters", "Par051"), std::string("-1.789004E+00"));
    QCOMPARE(key_of_file(path, "Fitting Parameters", "Par052"), std::string("-2.500000E+00"));
    QCOMPARE(key_of_file(path, "Fitting Parameters", "Par301"), std::string("+8.035484E-01"));
  }

  void a_refused_cell_writes_nothing() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    MessageLog messages;
    messages.install();
    a.cell(2, 1)->setText(QStringLiteral("?"));
    const QString path = save_to(a, dir.filePath(QStringLiteral("state.fit")));
    // The cell of set 2 and parameter 1 appears in the message as Ln A(2).
    QCOMPARE(messages.texts(), QStringList{"Illegal Value for Parameter Ln A(2)."});
    QVERIFY(!QFile::exists(path));
  }

  // Each row reaches a protected file under a name whose text may differ from the one the program
  // holds, so comparing the texts alone would not be enough.
  void names_of_protected_files_are_refused_and_asked_again_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first_line");
    QTest::newRow("output file by a relative name") << "relative output" << "CANNOT Overwrite Current Output File!";
    QTest::newRow("output file through a linked folder") << "linked folder" << "CANNOT Overwrite Current Output File!";
    QTest::newRow("data file through a link") << "linked data file" << "CANNOT Overwrite a Loaded Data File!";
    QTest::newRow("deviations file being written") << "deviations" << "CANNOT Overwrite Current Deviations File!";
  }
  void names_of_protected_files_are_refused_and_asked_again() {
    QFETCH(QString, kind);
    QFETCH(QString, first_line);
    QTemporaryDir data;
    // If a name were wrongly accepted, the save would write over a data file. The analysis
    // therefore works on copies.
    copy_examples_to(data.path());
    LoadedAnalysis a(copies_in(data.path()));
    QTemporaryDir dir;
    QString chosen;
    if (kind == "relative output") {
      // Names the output file only because the current folder is the one that holds it.
      chosen = QStringLiteral("./out.log");
    } else if (kind == "linked folder") {
      // The link is to the folder and not to the file, so links have to be resolved along the
      // whole path.
      QFile::link(QFileInfo(a.m().OutFileName).absolutePath(), dir.filePath(QStringLiteral("linked")));
      chosen = dir.filePath(QStringLiteral("linked/out.log"));
    } else if (kind == "linked data file") {
      QFile::link(a.m().FileNames(1), dir.filePath(QStringLiteral("scan.lnk")));
      chosen = dir.filePath(QStringLiteral("scan.lnk"));
    } else {
      // The switch holds -1 for true. The deviations file is created as well, so that the chosen
      // name belongs to an existing file.
      the_deviations_saving().SavingDevs = -1;
      the_deviations_saving().DevFileName = dir.filePath(QStringLiteral("dev.txt"));
      QFile(the_deviations_saving().DevFileName).open(QIODevice::WriteOnly);
      chosen = the_deviations_saving().DevFileName;
    }
    // Taken before the command runs, to show afterwards that neither file was touched.
    const QByteArray out_before = bytes_of(a.m().OutFileName);
    const QByteArray data_before = bytes_of(a.m().FileNames(1));
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(chosen);  // then a cancel
    SaveCurrentState_Click(a.context());
    QCOMPARE(messages.texts(), QStringList{first_line + "\n\rPlease Use Another Name."});
    QCOMPARE(messages.shown[0].title, QStringLiteral("File Name Error"));
    // The first request gets the protected name. The second finds no answer left, which counts as
    // a cancel and ends the command.
    QCOMPARE(files.asked.size(), std::size_t(2));
    QCOMPARE(bytes_of(a.m().OutFileName), out_before);
    QCOMPARE(bytes_of(a.m().FileNames(1)), data_before);
  }

  void a_save_that_fails_half_way_leaves_the_old_file() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.fit"));
    {
      // The block closes the old file, so its bytes are on disk before the save begins.
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("[Old]\nkey=kept\n");
    }
    MessageLog messages;
    messages.install();
    int written = 0;
    save_to(a, path, [&](const ProfileEntry& e, tolv::desktop::ProfileDocument& file) {
      // Writes 49 keys and fails at the 50th: the count reaches 50, the comparison is false and
      // the real writer is not called.
      return ++written < 50 && write_profile_key(e, file);
    });
    QCOMPARE(bytes_of(path), QByteArray("[Old]\nkey=kept\n"));
    // Hidden files are listed too, so a partly written file left beside the old one would show
    // under a dotted name as well.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.fit"});
    QCOMPARE(messages.shown.size(), std::size_t(1));
    // Only the start is compared, because the text goes on with the key that failed, and that
    // depends on the order of writing.
    QVERIFY(messages.texts()[0].startsWith(QStringLiteral("Unknown Error! The key ")));
    QCOMPARE(messages.shown[0].title, QStringLiteral("File Creation Error"));
    QVERIFY(!a.output_lines().contains(QStringLiteral("Saved Fitting State: ") + path));

    // A save that succeeds replaces the old file entirely.
    save_to(a, path);
    // Writing a key into an existing profile file keeps its other sections. The missing [Old]
    // shows that the new file was not built on top of the old one.
    QCOMPARE(key_of_file(path, "Old", "key"), std::string("<none>"));
    QCOMPARE(key_of_file(path, "FileCount", "number"), std::string("3"));
  }

  // A left-out point numbered beyond the four digits of the file's field:
  // the save is refused by data set and no file is written.
  void a_point_beyond_four_digits_refuses_the_save() {
    QTemporaryDir dir;
    const QString scan = dir.filePath(QStringLiteral("long.dat"));
    {
      QFile f(scan);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // The abscissa rises from 20.0000 to 21.0049 in steps of 0.0001, and four decimals are just
      // enough to keep neighbouring points apart.
      for (int i = 0; i < 10050; ++i) f.write(QByteArray::number(20.0 + i * 1e-4, 'f', 4) + " 0.5\n");
    }
    LoadedAnalysis a({three_scans()[0], scan});
    // The long scan is set 2 behind a scan of 301 points. The message must give the number within
    // the set, 10020, and not the place among all points.
    a.m().AllPoints(first_record(a.m(), 2) + 10020).Weight = -1;
    MessageLog messages;
    messages.install();
    const QString path = save_to(a, dir.filePath(QStringLiteral("state.fit")));
    QCOMPARE(messages.texts(),
             QStringList{"Unknown Error! Data set 2 has a left-out point beyond point 9999 (point 10020), "
                         "which a fit-file cannot hold.  No file was written."});
    QVERIFY(!QFile::exists(path));
  }

  // ---- Reader --------------------------------------------------------------------

  // Each refusal shows its message, leaves no window and no data, and a
  // later load of a good file starts clean.
  void refusals_leave_the_program_as_it_was_data() {
    // Each row names one key of a good fit-file, the value put in its place, and the message box
    // expected for it.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString damaged = QStringLiteral("Fit-File Error!");
    // The refusal of a key whose value the reader cannot use names it.
    auto unusable = [](const char* section, const char* key) {
      return QStringLiteral("The Fit-File is Damaged: [%1] %2 Does Not Hold a Usable Value!").arg(section, key);
    };
    QTest::newRow("other sizes") << "FittingModelGeneric-2" << "MaximumDS" << "15" << "Fit-File Version Mismatch!"
                                 << "This Fit-File was Generated By a Different Version\r\n      of Tolvane And Cannot Be Used Here!";
    QTest::newRow("FileCount 0") << "FileCount" << "number" << "0" << damaged
                                 << "Error Reading FileCount::number!  Fit-File List Unusable.";
    // The first count above the limit of 50.
    QTest::newRow("too many sets") << "FileCount" << "number" << "51" << "Too Many Data Sets"
                                   << "ONLY 50 Data Sets Allowed!  Maximum Number Reached.";
    // The entry packs two points of four digits each. 0003 is a valid point, and 0000 names none,
    // since points count from 1.
    QTest::newRow("a left-out entry of 0") << "File02" << "del_pts001" << "00030000" << damaged
                                           << unusable("File02", "del_pts001");
    // The example scans have 301 points, so 0302 is the first number beyond the set.
    QTest::newRow("a left-out point beyond the set") << "File02" << "del_pts001" << "00030302" << damaged
                                                     << unusable("File02", "del_pts001");
    QTest::newRow("a factor of 0") << "File03" << "speed_factor" << "0" << damaged
                                   << unusable("File03", "speed_factor");
    QTest::newRow("a range without points") << "File01" << "XI_low" << "99" << damaged
                                            << unusable("File01", "XI_low");
    // A conversion that turns text into 0 would quietly make the set inactive, so the text itself
    // has to be refused.
    QTest::newRow("an active flag that is no number") << "File02" << "file_active" << "yes" << damaged
                                                      << unusable("File02", "file_active");
    // As a floating-point number this would be 10, and an integer conversion that stops at the
    // letter would give 1. Neither reading is accepted.
    QTest::newRow("a FileCount in exponent form") << "FileCount" << "number" << "1e1" << damaged
                                                  << unusable("FileCount", "number");
    // The value is a finite number that can be read. It is refused because no point would be left
    // above it.
    QTest::newRow("a lower limit above every point") << "Global Limits" << "LowerLimit" << "1e308" << damaged
                                                     << unusable("Global Limits", "LowerLimit");
    // This is still greater than 0, below the smallest normal double, so a test for a positive
    // factor would not catch it.
    QTest::newRow("a speed factor too small") << "File03" << "speed_factor" << "1e-320" << damaged
                                              << unusable("File03", "speed_factor");
    // The row changes the name of the first file only. The test itself redirects the other two.
    QTest::newRow("no data file found") << "File01" << "name" << "/nowhere/a.dat" << "All Data Files Missing!"
                                        << "No Data Files Were Found!";
  }
  void refusals_leave_the_program_as_it_was() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QTemporaryDir keep;
    const QString good = keep.filePath(QStringLiteral("good.fit"));
    const QString bad = keep.filePath(QStringLiteral("bad.fit"));
    {
      LoadedAnalysis a(three_scans());
      // Points 3 and 17 share the entry del_pts001 of File02, the one that two of the rows
      // replace.
      a.m().AllPoints(first_record(a.m(), 2) + 3).Weight = -1;
      a.m().AllPoints(first_record(a.m(), 2) + 17).Weight = -1;
      save_to(a, good);
    }
    QVERIFY(QFile::copy(good, bad));
    const std::string bad_file = QFile::encodeName(bad).toStdString();
    // Changes a single key in place. The rest of the file stays valid, so the refusal can only
    // come from this key.
    tolv::desktop::WritePrivateProfileString(section.toStdString(), key.toStdString(), value.toStdString(), bad_file);
    if (title == "All Data Files Missing!")
      for (const char* s : {"File02", "File03"})
        tolv::desktop::WritePrivateProfileString(s, "name", "/nowhere/b.dat", bad_file);

    Module1& m = program_at_chooser(keep.filePath(QStringLiteral("out.log")));
    FileList1* chooser = show_file_chooser();
    // A made-up name, planted to show that a refused load leaves the chooser's own selection in
    // FileNames(0).
    const QString chooser_name = QStringLiteral("/chosen/before.dat");
    m.FileNames(0) = chooser_name;
    // A copy of the engine's data before the load, since a refusal must not have sent anything to
    // the engine either.
    const LoadedAnalysis::EngineBlock engine_before = LoadedAnalysis::engine_block();
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(bad);
    chooser->FitFile_Click();

    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.shown[0].title, title);
    QVERIFY(chooser->isVisible());
    QVERIFY(!param_window());
    QVERIFY(!fit_log());
    QCOMPARE(m.NumDataSets, 0);
    QCOMPARE(m.NumPoints, 0);
    QCOMPARE(m.FileNames(0), chooser_name);
    QVERIFY(LoadedAnalysis::engine_block() == engine_before);

    // A retry with a good file loads just that file's analysis.
    files.answer(good);
    // Emptied so that the check below speaks for the retry alone.
    messages.shown.clear();
    chooser->FitFile_Click();
    QVERIFY(messages.shown.empty());
    QVERIFY(param_window());
    QVERIFY(!chooser->isVisible());
    QCOMPARE(m.NumDataSets, 3);
    QCOMPARE(m.NumPoints, 301 * 3);
    QCOMPARE(m.AllPoints(first_record(m, 2) + 17).Weight, -1.0);
    // The load only hides the chooser, and the object is left for the test to delete.
    delete chooser;
  }

  void a_missing_middle_file_leaves_each_set_its_own_values() {
    QTemporaryDir data;
    copy_examples_to(data.path());
    const QStringList copies = copies_in(data.path());
    QTemporaryDir keep;
    const QString path = keep.filePath(QStringLiteral("state.fit"));
    {
      LoadedAnalysis a(copies);
      Module1& m = a.m();
      // Each set gets values that show its number: set 3 has the speed factor 1.3 and the cell
      // text -1.3. A value restored to the wrong set is then seen at once.
      for (int s = 1; s <= 3; ++s) {
        m.SpeedFactor(s - 1) = 1.0 + s / 10.0;
        a.cell(s, 1)->setText(QStringLiteral("-1.%1").arg(s));
      }
      m.AllPoints(first_record(m, 3) + 33).Weight = -1;
      m.RangeFirst(3) = 8;
      // Applies the new range. Points 1 to 7 of set 3 get a negative weight, which is checked
      // after the load.
      SetupActiveData();
      save_to(a, path);
    }
    // With the middle file gone, set 3 of the fit-file has to move up and become set 2, together
    // with everything that belongs to it.
    QVERIFY(QFile::remove(copies[1]));

    Module1& m = program_at_chooser(keep.filePath(QStringLiteral("out.log")));
    MessageLog messages;
    messages.install();
    QVERIFY(load_in_new_run(path));
    QCOMPARE(messages.texts(), QStringList{"Not All of the Data Files Were Found!  Continuing Analysis."});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Data Files Missing!"));
    QVERIFY(fit_log_lines().contains(QStringLiteral(" MISSING DATA FILE :: ") + copies[1]));
    // The output file notes the fit-file as always; the engine's own listing
    // of the files in use follows.
    const QStringList out = lines_of(m.OutFileName);
    const qsizetype noted = out.indexOf(QStringLiteral("Using Fit-File: ") + path);
    // indexOf() gives -1 for a missing line, and the line after it is read next, so both bounds
    // are checked first.
    QVERIFY(noted >= 0 && noted + 1 < out.size());
    QCOMPARE(out[noted + 1], QString());
    QCOMPARE(m.NumDataSets, 2);
    QCOMPARE(m.FileNames(1), copies[2]);
    // The factor of the new set 2 is the one saved for set 3.
    QCOMPARE(m.SpeedFactor(1), 1.3);
    QCOMPARE(m.RangeFirst(2), 8);
    QCOMPARE(m.AllPoints(first_record(m, 2) + 33).Weight, -1.0);
    // Point 7 was not left out singly. It lies below the restored range, which starts at 8.
    QCOMPARE(m.AllPoints(first_record(m, 2) + 7).Weight, -1.0);
    Param1& w = *param_window();
    QCOMPARE(w.cells().value_box(w.cells().cell(1, 1))->text(), QStringLiteral("-1.1000"));
    QCOMPARE(w.cells().value_box(w.cells().cell(2, 1))->text(), QStringLiteral("-1.3000"));
    QCOMPARE(m.Params(set_param_slot(1, 2)), -1.3);
  }

  // The files found are those of inactive data sets only: the analysis
  // would have no active data set, so the file is refused.
  void only_inactive_sets_found_is_refused() {
    QTemporaryDir data;
    copy_examples_to(data.path());
    const QStringList copies = copies_in(data.path());
    QTemporaryDir keep;
    const QString path = keep.filePath(QStringLiteral("state.fit"));
    {
      LoadedAnalysis a(copies);
      a.m().DataSetActive(2) = 0;
      a.m().DataSetActive(3) = 0;
      save_to(a, path);
    }
    // Removes the file of the only active set. Two files can still be found, so the refusal is not
    // the one for having no files at all.
    QVERIFY(QFile::remove(copies[0]));

    Module1& m = program_at_chooser(keep.filePath(QStringLiteral("out.log")));
    MessageLog messages;
    messages.install();
    QVERIFY(!load_in_new_run(path));
    QCOMPARE(messages.texts(), QStringList{"No Data File of an Active Data Set Was Found!"});
    QCOMPARE(messages.shown[0].title, QStringLiteral("Active Data Files Missing!"));
    QVERIFY(!param_window());
    QVERIFY(!fit_log());
    QCOMPARE(m.NumDataSets, 0);
    QCOMPARE(m.NumPoints, 0);
  }

  // A fit with an inactive set, left-out points, a narrower range, Ln K3
  // separate and global limits, saved and restored in a new run: the state
  // comes back as it was, and a refit from it reaches the same variance.
  void a_saved_fit_comes_back_in_a_new_run() {
    // Declared outside the block of the first run, because the fit-file must still exist for the
    // second.
    QTemporaryDir keep;
    const QString path = keep.filePath(QStringLiteral("examples.fit"));
    Kept saved;
    QString saved_variance;
    {
      // The example run's three scans, and a fourth scan left inactive.
      LoadedAnalysis a(three_scans() << example(QStringLiteral("monomer_abs_18k.dat")));
      Module1& m = a.m();
      const int flags[10] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
      QVERIFY(apply_common_k_choice(a.context(), flags));
      m.DataSetActive(4) = 0;
      // The set was made inactive directly in the store, so its cells are disabled by hand to
      // match. The restored table must show them disabled too.
      for (int p = 0; p < 6; ++p) a.cell(4, p)->setEnabled(false);
      for (int p : {10, 11, 12, 200}) m.AllPoints(first_record(m, 1) + p).Weight = -1;
      const int32_t o3 = first_record(m, 3);
      // The range is kept both as point numbers and as abscissa values. The four assignments
      // describe the same two edges, points 5 and 280, and have to agree.
      m.RangeFirst(3) = 5;
      m.RangeLast(3) = 280;
      m.XiLow(3) = m.AllPoints(o3 + 5).Xi;
      m.XiHigh(3) = m.AllPoints(o3 + 280).Xi;
      SetupActiveData();
      const int32_t without_limits = m.NumFitPoints;
      m.LowerLimit = 0.05;
      m.UpperLimit = 3.3;
      SetupActiveData();
      // Makes sure the limits really take points away. Otherwise the later comparison of the point
      // counts would say nothing about them.
      QVERIFY(m.NumFitPoints < without_limits);
      announce_points_changed();

      example_start(a);
      fit_with_statistics(a.window(), example_factors);
      // The limits act on the offset-corrected values, so the points they
      // take follow the fitted DeltaY at each rebuild, as in the new run.
      // The fit creeps on for a while; the state is saved once it rests.
      for (int round = 0; round < 3; ++round) {
        SetupActiveData();
        fit_with_statistics(a.window(), press_ok);
      }
      saved_variance = last_variance_line(m.OutFileName);
      // An empty line would make the final comparison meaningless. On failure the last 40 lines of
      // the output file are printed.
      QVERIFY2(!saved_variance.isEmpty(), qPrintable(lines_of(m.OutFileName).mid(lines_of(m.OutFileName).size() - 40).join('\n')));
      saved = kept_state(a.window());
      save_to(a, path);
    }

    // The second run gets a folder and an output file of its own.
    QTemporaryDir run;
    QDir::setCurrent(run.path());
    Module1& m = program_at_chooser(run.filePath(QStringLiteral("out.log")));
    QVERIFY(load_in_new_run(path));
    Param1& w = *param_window();
    QVERIFY(w.isVisible());
    const Kept restored = kept_state(w);
    // The fields are compared one by one, so that a failure names the one that differs.
    QCOMPARE(restored.cells, saved.cells);
    QCOMPARE(restored.enabled, saved.enabled);
    QCOMPARE(restored.active, saved.active);
    QCOMPARE(restored.first, saved.first);
    QCOMPARE(restored.last, saved.last);
    QCOMPARE(restored.xi_low, saved.xi_low);
    QCOMPARE(restored.xi_high, saved.xi_high);
    QCOMPARE(restored.left_out, saved.left_out);
    QCOMPARE(restored.speed, saved.speed);
    QCOMPARE(restored.common_k, saved.common_k);
    QCOMPARE(restored.lower, saved.lower);
    QCOMPARE(restored.upper, saved.upper);
    QCOMPARE(restored.fit_points, saved.fit_points);
    // The menu entries count from 0, so entry 3 belongs to the inactive data set 4.
    QVERIFY(!w.menus().DSChoice[3]->isEnabled());
    QVERIFY(lines_of(m.OutFileName).contains(QStringLiteral("Using Fit-File: ") + path));

    // The fit flags are not kept: the same parameters are ticked again.
    w.SelectTheUsual_Click();
    w.cells().fit_box(w.cells().cell(1, 2))->setChecked(true);
    fit_with_statistics(w, press_ok);
    QCOMPARE(last_variance_line(m.OutFileName), saved_variance);
    QDir::setCurrent(QDir::tempPath());  // the run's folder goes with it
  }

 private:
  static void desktop_reset() {
    tolv::desktop::set_message_responder(nullptr);
    tolv::desktop::set_file_dialog_responder(nullptr);
    set_modal_hook(nullptr);
  }
};

TOLV_TEST_MAIN(FitFileTest)
#include "fit_file_test.moc"
