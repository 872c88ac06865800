// Every command of the main window that writes a file the user names, with
// the real engine: a loaded scan, a FIFO, a device or a folder is refused by
// name and the dialog comes back; a full disk (a per-process size limit, and
// a small tmpfs where one can be mounted) leaves the old file byte for byte,
// says why, and nothing claims the file was saved.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <sys/stat.h>

#include <functional>

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "main/main_menus.h"
#include "saved_state_fixture.h"
#include "session/deviations_switch.h"
#include "session/fit_file_writer.h"
#include "session/result_dump.h"
#include "support/file_size_limit.h"
#include "support/hang_guard.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The commands that write a file the user names, by the names writer() takes.
constexpr const char* kWriters[] = {"fit-file", "list file", "moments dump", "new output file", "deviations file"};

// A command that writes a file the user names, as the menus reach it.
struct Writer {
  std::function<void(Param1&)> run;
  QString refusal_title;
  QString second_line;   // of a refusal
  QString failure_title;  // of a failed write
};

Writer writer(const QString& name) {
  const QString again = QStringLiteral("Please Use Another Name.");
  if (name == "fit-file")
    return {[](Param1& w) { SaveCurrentState_Click(w.context()); }, "File Name Error", again, "File Creation Error"};
  if (name == "list file")
    return {[](Param1& w) { w.menus().MakeListFile->trigger(); }, "ListFile Error", again, "ListFile Error"};
  if (name == "moments dump") return {[](Param1& w) { dump(w, 0); }, "File Name Error", again, "File Error"};
  if (name == "new output file")
    return {[](Param1& w) { w.menus().NewOutfileName->trigger(); }, "Output File Error", again,
            "Output File Error"};
  return {[](Param1& w) { w.menus().SaveDev->trigger(); }, "Deviation File Error",
          "Please Try Again With Another Name.", "Deviation File Error"};
}

void add_writer_rows() {
  QTest::addColumn<QString>("command");
  for (const char* name : kWriters) QTest::newRow(name) << QString::fromLatin1(name);
}

QStringList copies_of_scans(const QString& folder) {
  QStringList out;
  for (const QString& f : three_scans()) {
    const QString copy = QDir(folder).filePath(QFileInfo(f).fileName());
    QFile::copy(f, copy);
    out << copy;
  }
  return out;
}

QStringList names_in(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What a refused or failed write must not leave behind: any sign of
// success, in the output file or in the state of the analysis.
class NothingClaimed {
 public:
  explicit NothingClaimed(LoadedAnalysis& a) : a_(a), out_(a.m().OutFileName), before_(bytes_of(out_)) {}
  void check() const {
    QCOMPARE(a_.m().OutFileName, out_);
    QCOMPARE(bytes_of(out_), before_);
    QCOMPARE(the_deviations_saving().SavingDevs, int16_t(0));
  }

 private:
  LoadedAnalysis& a_;
  QString out_;
  QByteArray before_;
};

// A tmpfs of 64 KiB mounted in a folder of its own, or nothing where this
// machine does not let the test mount one.
class SmallDisk {
 public:
  SmallDisk() {
    mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(QFile::encodeName(dir_.path()).constData());
  }
  bool mounted() const { return mounted_; }
  QString file(const QString& name) const { return dir_.filePath(name); }
  // Fills the disk until one block of 4 KiB is left.
  void fill() {
    const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(), O_WRONLY | O_CREAT, 0644);
    const QByteArray block(4096, 'x');
    off_t size = 0;
    while (::write(fd, block.constData(), block.size()) == block.size()) size += block.size();
    (void)!::ftruncate(fd, size - block.size());
    ::close(fd);
  }

 private:
  QTemporaryDir dir_;
  bool mounted_ = false;
};

}  // namespace

class UserNamedFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void a_loaded_scan_is_refused_and_asked_again_data() { add_writer_rows(); }
  void a_loaded_scan_is_refused_and_asked_again() {
    QFETCH(QString, command);
    const Writer w = writer(command);
    QTemporaryDir data;
    LoadedAnalysis a(copies_of_scans(data.path()));
    const QString scan = a.m().FileNames(1);
    const QByteArray before = bytes_of(scan);
    const NothingClaimed nothing(a);
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(scan);  // then a cancel
    w.run(a.window());
    QCOMPARE(messages.texts(), QStringList{"CANNOT Overwrite a Loaded Data File!\n\r" + w.second_line});
    QCOMPARE(messages.shown[0].title, w.refusal_title);
    QCOMPARE(files.asked.size(), std::size_t(2));
    QCOMPARE(bytes_of(scan), before);
    nothing.check();
  }

  // The list file is written from the main window, which knows nothing of
  // the deviations switch: the switch still keeps it off its file.
  void the_deviations_file_in_use_is_refused_by_the_list_file() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    const QString devs = dir.filePath(QStringLiteral("devs.txt"));
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(devs);
    a.window().menus().SaveDev->trigger();
    QCOMPARE(the_deviations_saving().SavingDevs, int16_t(-1));
    const QByteArray before = bytes_of(devs);
    files.answer(devs);  // then a cancel
    a.window().menus().MakeListFile->trigger();
    QCOMPARE(messages.texts(), QStringList{"CANNOT Overwrite Current Deviations File!\n\rPlease Use Another Name."});
    QCOMPARE(bytes_of(devs), before);
    a.window().menus().SaveDev->trigger();  // off again: the name is free
    files.answer(devs);
    a.window().menus().MakeListFile->trigger();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(lines_of(devs), three_scans());
  }

  void a_name_that_reaches_no_file_is_refused_at_once_and_asked_again_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const char* name : kWriters) {
      QTest::addRow("%s onto a FIFO", name) << name << "fifo" << "It is a named pipe (FIFO), not a file.";
      QTest::addRow("%s onto a folder", name) << name << "folder" << "It is a folder, not a file.";
    }
    QTest::addRow("list file onto a device") << "list file" << "device" << "It is a device, not a file.";
  }
  void a_name_that_reaches_no_file_is_refused_at_once_and_asked_again() {
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const Writer w = writer(command);
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    QString refused = dir.filePath(QStringLiteral("named"));
    if (kind == "fifo")
      QCOMPARE(::mkfifo(QFile::encodeName(refused).constData(), 0666), 0);
    else if (kind == "folder")
      QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("named")));
    else
      refused = QStringLiteral("/dev/null");
    const QStringList before = names_in(dir.path());
    const NothingClaimed nothing(a);
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(refused);  // then a cancel
    {
      tolv::test::HangGuard guard(20);
      w.run(a.window());
    }
    QCOMPARE(messages.texts(), QStringList{refused + "\n\r" + reason + "\n\r" + w.second_line});
    QCOMPARE(messages.shown[0].title, w.refusal_title);
    QCOMPARE(files.asked.size(), std::size_t(2));
    QCOMPARE(names_in(dir.path()), before);
    nothing.check();
  }

  void a_full_disk_leaves_the_old_file_data() {
    QTest::addColumn<QString>("command");
    for (const char* name : {"list file", "moments dump", "new output file", "deviations file"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void a_full_disk_leaves_the_old_file() {
    QFETCH(QString, command);
    const Writer w = writer(command);
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.txt"));
    tolv::test::write_text(path, "old contents\n");
    const NothingClaimed nothing(a);
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(path);
    {
      tolv::test::FileSizeLimit full(16);  // less than any of these files holds
      w.run(a.window());
    }
    QCOMPARE(bytes_of(path), QByteArray("old contents\n"));
    QCOMPARE(names_in(dir.path()), QStringList{"kept.txt"});
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].title, w.failure_title);
    // A new output file keeps the message it always had; the others say why.
    if (command != "new output file") QVERIFY2(messages.texts()[0].contains("File too large"), qPrintable(messages.texts()[0]));
    nothing.check();
  }

  // The engine writes a dump anew under the chosen name: an older dump of
  // that name is kept aside and comes back when the engine cannot finish.
  void a_dump_cut_off_by_a_full_disk_leaves_the_old_dump() {
    LoadedAnalysis a(three_scans());
    MessageLog messages;
    messages.install();
    example_start(a);
    fit_with_statistics(a.window(), example_factors);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("moments.txt"));
    tolv::test::write_text(path, "an older dump\n");
    FileAnswers files;
    files.install();
    files.answer(path);
    messages.shown.clear();
    {
      tolv::test::FileSizeLimit full(100);  // the title line fits, the dump does not
      dump(a.window(), 0);
    }
    QCOMPARE(bytes_of(path), QByteArray("an older dump\n"));
    QCOMPARE(names_in(dir.path()), QStringList{"moments.txt"});
    QVERIFY(!messages.shown.empty());
    QCOMPARE(messages.texts()[0], "Error Writing " + path + "!  See the Output File.");

    // With room the dump replaces it.
    files.answer(path);
    dump(a.window(), 0);
    QVERIFY(lines_of(path).size() > 10);
    QCOMPARE(names_in(dir.path()), QStringList{"moments.txt"});
  }

  // The case of the fault: the disk full for the fit-file, the output file
  // still able to take the line that a save would add.
  void a_fit_file_saved_onto_a_full_disk_stays_as_it_was() {
    LoadedAnalysis a(three_scans());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("state.fit"));
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(dir.filePath(QStringLiteral("measure.fit")));
    SaveCurrentState_Click(a.context());
    const qint64 fit_size = QFileInfo(dir.filePath(QStringLiteral("measure.fit"))).size();
    const qint64 room = QFileInfo(a.m().OutFileName).size() + 1024;
    QVERIFY(fit_size > room);
    const QByteArray old = bytes_of(dir.filePath(QStringLiteral("measure.fit")));
    tolv::test::write_text(path, old);

    QVERIFY(messages.shown.empty());
    files.answer(path);
    {
      tolv::test::FileSizeLimit full(room);
      SaveCurrentState_Click(a.context());
    }
    QCOMPARE(bytes_of(path), old);
    QCOMPARE(names_in(dir.path()), (QStringList{"measure.fit", "state.fit"}));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].title, QStringLiteral("File Creation Error"));
    QVERIFY2(messages.texts()[0].startsWith("Unknown Error! " + path), qPrintable(messages.texts()[0]));
    QVERIFY2(messages.texts()[0].contains("File too large"), qPrintable(messages.texts()[0]));
    QVERIFY(!a.output_lines().contains(QStringLiteral("Saved Fitting State: ") + path));
    QVERIFY(a.output_lines().contains(QStringLiteral("Saved Fitting State: ") + dir.filePath("measure.fit")));
  }

  void a_fit_file_saved_onto_a_full_tmpfs_stays_as_it_was() {
    SmallDisk disk;
    if (!disk.mounted()) QSKIP("no tmpfs can be mounted here");
    LoadedAnalysis a(three_scans());
    const QString path = disk.file(QStringLiteral("state.fit"));
    MessageLog messages;
    messages.install();
    FileAnswers files;
    files.install();
    files.answer(path);
    SaveCurrentState_Click(a.context());
    const QByteArray old = bytes_of(path);
    QVERIFY2(old.size() > 4096, qPrintable(QString::number(old.size())));
    disk.fill();

    QVERIFY(messages.shown.empty());
    a.cell(1, 1)->setText(QStringLiteral("-2.25"));  // a change to save
    files.answer(path);
    SaveCurrentState_Click(a.context());
    QCOMPARE(bytes_of(path), old);
    QCOMPARE(names_in(disk.file(".")), (QStringList{"filler", "state.fit"}));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY2(messages.texts()[0].contains("No space left on device"), qPrintable(messages.texts()[0]));
    QCOMPARE(a.output_lines().count(QStringLiteral("Saved Fitting State: ") + path), 1);
  }
};

TOLV_TEST_MAIN(UserNamedFilesTest)
#include "user_named_files_test.moc"
