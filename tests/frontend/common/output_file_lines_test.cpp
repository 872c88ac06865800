// The program's own lines in the output file when the file does not take
// them: a full disk or a FIFO.  The fit log says so once for each output
// file, the program never waits for a reader, and the session goes on
// without a message box.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QListWidget>
#include <QtTest>

#include "common/data_store.h"
#include "app/file_chooser.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "common/loading.h"
#include "common/main_window_hook.h"
#include "common/output_file_lines.h"
#include "app/settings.h"
#include "app/startup.h"

using namespace tolv::front;
using tolv::test::file_lines;
using tolv::test::FreshProgram;

namespace {

const QString kReport = QStringLiteral(" ERROR in writing output file: ");

int reports_of(const QString& name) {
  int n = 0;
  if (Fitting* w = fit_log())
    for (int i = 0; i < w->list()->count(); ++i) n += w->list()->item(i)->text() == kReport + name;
  return n;
}

Module1& started_with_fit_log(FreshProgram& p) {
  Module1& m = the_store();
  tolv::test::start_engine_with_output(p);
  load_fit_log();
  return m;
}

// A FIFO in the working folder; with READER it is held open for reading
// without waiting, so a writer that opened it would not wait either.
struct Fifo {
  Fifo(const QString& path, bool reader) : path(path) {
    if (::mkfifo(QFile::encodeName(path).constData(), 0666) != 0) return;
    made = true;
    if (reader) fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
  }
  ~Fifo() {
    if (fd >= 0) ::close(fd);
  }
  bool received_bytes() const {
    char byte;
    return fd >= 0 && ::read(fd, &byte, 1) > 0;
  }
  QString path;
  bool made = false;
  int fd = -1;
};

}  // namespace

class OutputFileLinesTest : public QObject {
  Q_OBJECT
 private slots:
  void a_failing_output_file_is_reported_once_data() {
    QTest::addColumn<QString>("file");  // "fifo": a FIFO in the working folder
    QTest::addColumn<bool>("reader");
    QTest::newRow("full disk") << QStringLiteral("/dev/full") << false;
    QTest::newRow("fifo without a reader") << QStringLiteral("fifo") << false;
    QTest::newRow("fifo with a reader") << QStringLiteral("fifo") << true;
  }
  void a_failing_output_file_is_reported_once() {
    QFETCH(QString, file);
    QFETCH(bool, reader);
    FreshProgram p;
    Module1& m = started_with_fit_log(p);
    const QString good = m.OutFileName;
    const QString name = file == QStringLiteral("/dev/full") ? file : p.work_file(file);
    Fifo fifo(name, reader);
    QVERIFY(file == QStringLiteral("/dev/full") || fifo.made);

    m.OutFileName = name;
    QVERIFY(!append_output_lines({QStringLiteral(" first group")}));
    QCOMPARE(reports_of(name), 1);
    QVERIFY(!append_output_lines({QStringLiteral(" second group")}));
    QCOMPARE(reports_of(name), 1);
    QVERIFY(!fifo.received_bytes());
    QVERIFY(p.answers().messages().empty());

    // Another file takes the lines; the failing one is not reported again.
    m.OutFileName = good;
    QVERIFY(append_output_lines({QStringLiteral(" third group")}));
    QVERIFY(file_lines(good).contains(QStringLiteral(" third group")));
    m.OutFileName = name;
    QVERIFY(!append_output_lines({QStringLiteral(" fourth group")}));
    QCOMPARE(reports_of(name), 1);
  }

  void loading_goes_on_with_the_output_file_on_a_full_disk() {
    FreshProgram p;
    Module1& m = the_store();
    InitPlotColors();
    set_builtin_defaults(m, QSize(15360, 11520));
    m.MaximumDS = 50;
    m.FirstGeneralParam = kFirstGeneralSlot;
    tolv::test::start_engine_with_output(p);
    m.OutFileName = QStringLiteral("/dev/full");
    hand_output_name_to_engine();

    FileList1* c = show_file_chooser();
    c->set_folder(QDir::cleanPath(tolv::test::example_file(QString())));
    const auto found = c->file_list()->findItems(QStringLiteral("monomer_dimer_20k.dat"), Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    found.front()->setSelected(true);
    c->AddFile_Click();
    c->EndData_Click();
    QCoreApplication::processEvents();

    QCOMPARE(m.NumDataSets, 1);
    QVERIFY(main_window());
    QVERIFY(p.answers().messages().empty());
    QCOMPARE(reports_of(m.OutFileName), 1);
  }
};

TOLV_TEST_MAIN(OutputFileLinesTest)
#include "output_file_lines_test.moc"
