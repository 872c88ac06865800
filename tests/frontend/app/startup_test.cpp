// The program's start: its order of steps with the real engine, the
// defaults, the output file, a second copy, and a missing engine library.
#include <sys/stat.h>

#include <clocale>

#include <QTemporaryDir>
#include <QtTest>

#include "plots/plot_state.h"
#include "common/data_store.h"
#include "common/number_text.h"
#include "session/saved_sets_state.h"
#include "common/engine_library.h"
#include "app/file_chooser.h"
#include "front_test_support.h"
#include "app/settings.h"
#include "single_instance.h"
#include "support/hang_guard.h"
#include "app/startup.h"

using namespace tolv::front;
using tolv::test::file_lines;
using tolv::test::FreshProgram;

namespace {

// Options for a start that does not linger on the splash window. Without an argument the command
// line is empty, which leaves full output off.
StartupOptions quick(const QString& command_line = QString()) {
  StartupOptions o;
  o.command_line = command_line;
  o.splash_ms = 0;
  o.splash_yields = 1;
  return o;
}

// The user's runtime folder for the single-instance lock, private to a test.
class RuntimeFolder {
 public:
  // The old value is saved in the initialiser, before the body replaces it. The folder is open to
  // its owner alone, as the XDG rules ask of a runtime folder.
  RuntimeFolder() : saved_(qgetenv("XDG_RUNTIME_DIR")) {
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());
  }
  // The body runs before the members are destroyed, so the variable is put back while the
  // temporary folder still exists.
  ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", saved_); }

 private:
  QTemporaryDir dir_;
  QByteArray saved_;
};

// Records the names of the engine functions called while run is at work, in order. The observer
// holds a reference to the local list and the library object outlives this function, so it must be
// taken off before the return. Each name is copied into a string of its own.
std::vector<std::string> engine_calls_during(const std::function<void()>& run) {
  std::vector<std::string> calls;
  EngineLibrary::instance().set_call_observer([&](const char* name) { calls.emplace_back(name); });
  run();
  EngineLibrary::instance().set_call_observer({});
  return calls;
}

// Turned into a QStringList so that a failed QCOMPARE prints the entries that differ.
QStringList names(const std::vector<std::string>& calls) {
  QStringList out;
  for (const auto& c : calls) out << QString::fromStdString(c);
  return out;
}

}  // namespace

// The tests go from single helpers to whole starts through Main. A whole start needs its own
// program state, a private runtime folder, a lock and a queued answer for the output file dialog.
class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void revision_text_data() {
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    // The minor number is filled to two digits and the revision to four. 2.10.1234 already has
    // that width and stays as it is.
    QTest::newRow("1.8.39") << 1 << 8 << 39 << QStringLiteral("1.08.0039");
    QTest::newRow("1.8.0") << 1 << 8 << 0 << QStringLiteral("1.08.0000");
    QTest::newRow("2.10.1234") << 2 << 10 << 1234 << QStringLiteral("2.10.1234");
  }
  void revision_text() {
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    // The full name is needed, because inside the class the plain one means this test slot.
    QCOMPARE(tolv::front::revision_text(major, minor, revision), text);
  }

  void full_output_switch_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("on");
    QTest::newRow("F") << QStringLiteral("F") << true;
    QTest::newRow("f") << QStringLiteral("f") << true;
    // The switch must be the whole command line: a single F in either case, with nothing after it.
    QTest::newRow("F and more") << QStringLiteral("F x") << false;
    QTest::newRow("FF") << QStringLiteral("FF") << false;
    QTest::newRow("none") << QString() << false;
  }
  void full_output_switch() {
    QFETCH(QString, line);
    QFETCH(bool, on);
    QCOMPARE(is_full_output_switch(line), on);
  }

  void builtin_defaults_follow_the_screen() {
    FreshProgram p;
    Module1& m = the_store();
    set_builtin_defaults(m, QSize(15360, 11520));
    // The main window at the top left, the fit log beside it, both down to
    // where the plot window begins (11520 - 0.65 x 11520).
    QCOMPARE(m.ParamWindowTop, 0);
    QCOMPARE(m.ParamWindowLeft, 0);
    // 0.6 x 15360 = 9216. The fit log starts there and takes the remaining 6144, so the two
    // windows fill the width without overlapping.
    QCOMPARE(m.ParamWindowWidth, 9216);
    QCOMPARE(m.ParamWindowHeight, 4032);
    QCOMPARE(m.FitWindowTop, 0);
    QCOMPARE(m.FitWindowLeft, 9216);
    QCOMPARE(m.FitWindowWidth, 6144);
    QCOMPARE(m.FitWindowHeight, 4032);
    QCOMPARE(m.MaximumDS, 15);
    QCOMPARE(m.LowerLimit, -1e31);
    QCOMPARE(m.ErrorStatsMode, 2);
    QCOMPARE(the_plot_state().CorrectOffsets, -1);
    QCOMPARE(m.One, 1);
    QCOMPARE(the_saved_sets().LastSavedSet, int16_t(-1));
    QCOMPARE(m.UnitsLabel, QStringLiteral(" "));
    // The captions are filled up to index 11, beyond the 6 rows in use by default.
    QCOMPARE(m.DSLabel(11), QStringLiteral("DSLabel11"));
  }

  void parameter_names_follow_the_engine_layout_data() {
    QTest::addColumn<int>("maximum_ds");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    // A slot is 50 x row + set - 1, with rows counted from 0 and sets from 1. Slot 52 is 50 x 1 +
    // 2, so row 1, set 3.
    QTest::newRow("Ln A of set 3") << 50 << 52 << QStringLiteral("Ln A(3)");
    // Six rows of 50 slots take 0 to 299, so the general parameters start at 300 and the sixth is
    // at 305.
    QTest::newRow("sigma") << 50 << 300 << QStringLiteral("Sigma");
    QTest::newRow("B") << 50 << 305 << QStringLiteral("B");
    // Built-in sizes: still the engine's slots, not 15 apart.
    QTest::newRow("Ln A of set 1, 15 sets") << 15 << 50 << QStringLiteral("Ln A(1)");
    QTest::newRow("sigma, 15 sets") << 15 << 300 << QStringLiteral("Sigma");
    // With 15 sets, row 0 uses slots 0 to 14. Slot 15 stays blank, where a layout packed 15 apart
    // would put the first Ln A.
    QTest::newRow("slot 15 unused, 15 sets") << 15 << 15 << QString();
    // 149 = 50 x 2 + 49 is the last slot of row 2, so set 50.
    QTest::newRow("two-digit position") << 50 << 149 << QStringLiteral("Ln K2(50)");
  }
  void parameter_names_follow_the_engine_layout() {
    QFETCH(int, maximum_ds);
    QFETCH(int, slot);
    QFETCH(QString, name);
    FreshProgram p;
    Module1& m = the_store();
    set_builtin_defaults(m, QSize(15360, 11520));
    // Set after the defaults, which would put it back to 15.
    m.MaximumDS = maximum_ds;
    const char* rows[] = {"DeltaY", "Ln A", "Ln K2", "Ln K3", "Ln K4", "Ln K5"};
    const char* general[] = {"Sigma", "N2", "N3", "N4", "N5", "B"};
    for (int i = 0; i < 6; ++i) {
      // The captions go in padded to 12, as the store holds them; the names must come out without
      // those blanks before the bracket.
      m.DSLabel(i) = fixed_text(QString::fromLatin1(rows[i]), 12);
      m.GenLabel(i) = fixed_text(QString::fromLatin1(general[i]), 12);
    }
    BuildParamNames(m);
    QCOMPARE(m.ParamNames(slot), name);
    // Set 14 exists with 15 sets as well as with 50, so this holds in each row. By the layout it
    // is slot 50 + 13 = 63.
    QVERIFY(m.ParamNames(set_param_slot(1, 14)) == QStringLiteral("Ln A(14)"));
  }

  void a_start_runs_its_steps_in_order() {
    FreshProgram p;
    // Declared before the lock, so it is destroyed after it and the lock is given up while the
    // folder still exists.
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    const QString out = p.work_file(QStringLiteral("run.out"));
    p.answers().answer_file(out);
    bool going_on = false;
    const auto calls = engine_calls_during([&] { going_on = Main(quick(QStringLiteral("f")), lock); });
    QVERIFY(going_on);
    // The full list is compared, so an extra engine call fails the test just as a changed order
    // does.
    QCOMPARE(names(calls), (QStringList{"set_istat", "init_iount", "set_fflag", "change_var_off"}));
    // The three blanks that end the first line are part of the text in the file.
    QCOMPARE(file_lines(out), (QStringList{"Tolvane V1.08   ", "Current Revision V1.08.0000"}));

    Module1& m = the_store();
    QCOMPARE(m.OutFileName, out);
    QCOMPARE(m.OutFileTitle, QStringLiteral("run.out"));
    QCOMPARE(m.FirstGeneralParam, 300);
    QCOMPARE(m.ParamNames(300).trimmed(), QStringLiteral("GenLabel0"));
    // No printer was given to this program; the flag is 0 for none and -1 when there is one.
    QCOMPARE(m.PrintersPresent, int16_t(0));
    QVERIFY(m.FullOutputSwitch);
    const auto& dialog = p.answers().file_dialogs().at(0);
    QCOMPARE(dialog.kind, tolv::desktop::FileDialogRequest::Save);
    QCOMPARE(dialog.title, QStringLiteral("Output File Name"));
    QCOMPARE(dialog.filter, QStringLiteral("Output File | *.*"));
    QVERIFY(dialog.confirm_overwrite && dialog.confirm_create);
    // The file chooser stays open after Main returns, ready for the user's next step.
    QVERIFY(file_chooser() && file_chooser()->isVisible());
    QCOMPARE(file_chooser()->windowTitle(), QStringLiteral("Input Data FIles"));
    QCOMPARE(file_lines(p.settings_file()).value(0), QStringLiteral("[LastAccess]"));
    QVERIFY(p.answers().messages().empty());
  }

  void the_pdf_printer_makes_printing_possible_on_every_machine_data() {
    QTest::addColumn<QStringList>("system_printers");
    QTest::addColumn<QString>("system_default");
    QTest::newRow("no system printer") << QStringList() << QString();
    QTest::newRow("a system default") << QStringList{QStringLiteral("Laser A")} << QStringLiteral("Laser A");
  }
  void the_pdf_printer_makes_printing_possible_on_every_machine() {
    QFETCH(QStringList, system_printers);
    QFETCH(QString, system_default);
    // The PDF printer is added to the system's list before the program starts, so that even an
    // empty list leaves something to print to.
    FreshProgram p(tolv::desktop::with_pdf_printer({system_printers, system_default}));
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    p.answers().answer_file(p.work_file(QStringLiteral("run.out")));
    QVERIFY(Main(quick(), lock));
    const Module1& m = the_store();
    QCOMPARE(m.PrintersPresent, int16_t(-1));
    // The PDF printer counts as present but does not become the default: the name stays the
    // system's, and stays blank when the system has none.
    QCOMPARE(m.DefaultPrinterName, system_default);
  }

  // A user whose locale writes a decimal comma still gets points in the
  // table, the output file and the engine's records, which all read them back.
  void numbers_keep_the_decimal_point_under_any_locale() {
    // Copied at once, because a later setlocale call may overwrite the text it returned.
    const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
    const char* chosen = nullptr;
    // setlocale returns null for a locale that is not installed and then changes nothing, so the
    // loop stops at the first name that works.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "C.UTF-8"})
      if ((chosen = std::setlocale(LC_NUMERIC, name))) break;
    if (!chosen) QSKIP("no locale but C is installed");
    FreshProgram p;
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    p.answers().answer_file(p.work_file(QStringLiteral("run.out")));
    QVERIFY(Main(quick(), lock));
    // Main must have set the numeric part back to the point, whatever was chosen above.
    QCOMPARE(std::localeconv()->decimal_point, ".");
    QCOMPARE(format_param_value(0.8035), QStringLiteral("0.8035"));
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, before.constData());
  }

  void the_installed_settings_give_the_model_sizes() {
    FreshProgram p;
    RuntimeFolder runtime;
    QFile::copy(QStringLiteral(TOLV_SOURCE_DIR "/Tolvane.ini"), p.settings_file());
    // QFile::copy takes over the permissions of the source, which may be read-only, while the
    // start has to write its stamp into the copy.
    QFile::setPermissions(p.settings_file(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    tolv::desktop::SingleInstanceLock lock;
    p.answers().answer_file(p.work_file(QStringLiteral("run.out")));
    QVERIFY(Main(quick(), lock));
    Module1& m = the_store();
    QCOMPARE(m.MaximumDS, 50);
    QCOMPARE(m.ParamsPerDS, 6);
    QCOMPARE(m.GeneralParams, 6);
    // Slot 52 is row 1, set 3, and 302 is the third general parameter. The captions must be read
    // before the names are built from them.
    QCOMPARE(m.ParamNames(52), QStringLiteral("Ln A(3)"));
    QCOMPARE(m.ParamNames(302), QStringLiteral("N3"));
    QCOMPARE(m.GenLabel(0).trimmed(), QStringLiteral("Sigma"));
  }

  void a_cancelled_output_file_ends_quietly_with_only_the_start_written() {
    FreshProgram p;
    RuntimeFolder runtime;
    tolv::test::write_text(p.settings_file(), "[Font]\nFontName=Arial\n");
    tolv::desktop::SingleInstanceLock lock;
    // No answer was queued for the file dialog, so it comes back as cancelled.
    QVERIFY(!Main(quick(), lock));
    QVERIFY(p.answers().messages().empty());
    QVERIFY(!file_chooser());
    const QStringList lines = file_lines(p.settings_file());
    QCOMPARE(lines.mid(0, 2), (QStringList{"[Font]", "FontName=Arial"}));
    QCOMPARE(lines.value(2), QStringLiteral("[LastAccess]"));
    // Two old lines and the three of the stamp: nothing else has been saved.
    QCOMPARE(lines.size(), 5);
  }

  void an_output_file_that_cannot_be_made_ends_the_program_with_a_message() {
    FreshProgram p;
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    // The missing folder shows only when the file is opened. Unlike the refused names below, this
    // ends the start instead of asking again.
    p.answers().answer_file(p.work_file(QStringLiteral("no/such/folder/run.out")));
    QVERIFY(!Main(quick(), lock));
    QCOMPARE(p.answers().message_texts(), QStringList{QStringLiteral("Error in GetOutfileName!  Program Ending!")});
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Output File Error"));
  }

  void an_output_path_too_long_for_the_engine_is_refused_and_asked_again() {
    FreshProgram p;
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    // The file name alone has 130 + 4 = 134 characters, and the folder comes on top.
    const QString too_long = p.work_dir() + u'/' + QString(130, u'x') + QStringLiteral(".out");
    // The answers are used up in the order they were queued: the first dialog gets the long path,
    // the second the good one.
    p.answers().answer_file(too_long);
    p.answers().answer_file(p.work_file(QStringLiteral("run.out")));
    QVERIFY(Main(quick(), lock));
    // One message for the refused name and none for the second.
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY(p.answers().messages()[0].text.contains(too_long));
    QCOMPARE(the_store().OutFileName, p.work_file(QStringLiteral("run.out")));
  }

  // Opening a FIFO to write waits for a reader: the program would freeze
  // with no window.  A FIFO, a device or a folder is refused by name and the
  // dialog comes back.
  void an_output_name_that_reaches_no_file_is_refused_and_asked_again_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo" << "It is a named pipe (FIFO), not a file.";
    QTest::newRow("device") << "device" << "It is a device, not a file.";
    QTest::newRow("folder") << "folder" << "It is a folder, not a file.";
  }
  void an_output_name_that_reaches_no_file_is_refused_and_asked_again() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FreshProgram p;
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    // The FIFO and the folder are made under this name in the work folder; the device row replaces
    // it with an existing path.
    QString refused = p.work_file(QStringLiteral("pipe"));
    if (kind == "fifo")
      QCOMPARE(::mkfifo(QFile::encodeName(refused).constData(), 0666), 0);
    else if (kind == "device")
      refused = QStringLiteral("/dev/null");
    else
      QVERIFY(QDir(p.work_dir()).mkdir(QStringLiteral("pipe")));
    p.answers().answer_file(refused);
    p.answers().answer_file(p.work_file(QStringLiteral("run.out")));
    {
      // Opening the FIFO to write would block inside Main. The guard is there for that case, and
      // its block ends right after the start so that the checks run without it.
      tolv::test::HangGuard guard(20);
      QVERIFY(Main(quick(), lock));
    }
    // The message is built from the refused name, the reason and the request, in that order, and
    // is the only one shown.
    QCOMPARE(p.answers().message_texts(),
             QStringList{refused + QStringLiteral("\n\r") + reason + QStringLiteral("\n\rPlease Use Another Name.")});
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Output File Error"));
    QCOMPARE(p.answers().file_dialogs().size(), std::size_t(2));
    QCOMPARE(the_store().OutFileName, p.work_file(QStringLiteral("run.out")));
    QCOMPARE(file_lines(p.work_file(QStringLiteral("run.out"))).value(0), QStringLiteral("Tolvane V1.08   "));
  }

  // The engine and every writer trim the name, so a name ending in a blank
  // would split the log: the first two lines in the chosen file, the rest in
  // (or appended to) the file of the trimmed name.
  void an_output_path_ending_in_a_blank_is_refused_and_asked_again() {
    FreshProgram p;
    RuntimeFolder runtime;
    tolv::desktop::SingleInstanceLock lock;
    // Differs from the second answer by the blank at the end alone, so a name trimmed without a
    // word would pass as run.out and show no message.
    const QString blank_ended = p.work_file(QStringLiteral("run.out "));
    p.answers().answer_file(blank_ended);
    p.answers().answer_file(p.work_file(QStringLiteral("run.out")));
    QVERIFY(Main(quick(), lock));
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY(p.answers().messages()[0].text.contains(blank_ended));
    // The refusal comes before the file is opened, so no empty file is left behind.
    QVERIFY(!QFile::exists(blank_ended));
    QCOMPARE(the_store().OutFileName, p.work_file(QStringLiteral("run.out")));
  }

  void a_second_copy_is_refused() {
    FreshProgram p;
    RuntimeFolder runtime;
    // Stands for the copy already running. Both locks live in this one process, so the second must
    // be refused even by a lock held in the same process.
    tolv::desktop::SingleInstanceLock running;
    QVERIFY(running.acquire());
    tolv::desktop::SingleInstanceLock second;
    // Starts as true, so the false checked below can only come from Main.
    bool going_on = true;
    const auto calls = engine_calls_during([&] { going_on = Main(quick(), second); });
    QVERIFY(!going_on);
    QVERIFY(calls.empty());
    QCOMPARE(p.answers().message_texts(), QStringList{QStringLiteral("Cannot Run Multiple Copies of Program!")});
    QCOMPARE(p.answers().messages()[0].title, QStringLiteral("Previous Instance"));
    // The lock is tried before the settings file is touched: the refused copy leaves no stamp,
    // just as it makes no engine call.
    QVERIFY(!QFile::exists(p.settings_file()));
  }

  void a_missing_engine_library_or_function_is_named() {
    QTemporaryDir empty;
    EngineLibrary& library = EngineLibrary::instance();
    QStringList fatal;
    library.reset();
    // With this handler a fatal message is collected and the test goes on, so the calls after a
    // failed load can be checked too.
    library.set_fatal_handler([&](const QString& message) { fatal << message; });
    library.set_folder(empty.path());
    int32_t mode = 2;
    // The library was reset, so this first call has to load it, and fails in the empty folder. The
    // message must give the full path that was tried.
    engine::set_istat(&mode);
    QCOMPARE(fatal.size(), 1);
    QVERIFY(fatal[0].contains(empty.path() + QStringLiteral("/libtolvcalc.so")));

    // A failed load is not final: after a reset and a change of folder the same object finds its
    // functions.
    library.reset();
    library.set_folder(QString());
    QVERIFY(library.resolve("set_istat"));
    QVERIFY(!library.resolve("no_such_export"));
    // The handler has survived the second reset, and the successful resolve added no message, so
    // the count goes from 1 to 2.
    QCOMPARE(fatal.size(), 2);
    QVERIFY(fatal[1].contains(QStringLiteral("no_such_export")));
    // The handler refers to the local list, while the library object lives as long as the process,
    // so it is removed before the list goes away.
    library.set_fatal_handler({});
  }
};

TOLV_TEST_MAIN(StartupTest)
#include "startup_test.moc"
