// The printer that writes a PDF file, offered on a machine without a system
// printer, driven through the fit log: the document in the file named, a
// file that cannot be written reported with the old one kept, names that
// may not be written refused and asked again, and a failed print on a
// system printer reported too.
#include <sys/stat.h>

#include <QDir>
#include <QListWidget>
#include <QPrinter>
#include <QtTest>

#include "common/data_store.h"
#include "common/fit_log_window.h"
#include "common/print_job.h"
#include "front_test_support.h"
#include "printers.h"
#include "support/file_size_limit.h"

using namespace tolv;
using namespace tolv::front;
using tolv::test::FreshProgram;
using tolv::test::pdf_page_count;

namespace {

// A fit log with LINES lines on a machine whose only printer is the PDF
// printer.
Fitting* fit_log_with_lines(FreshProgram& p, int lines) {
  Module1& m = the_store();
  m.PrintersPresent = -1;
  // WorkDir ends in a slash here, which is why the check of the current folder further down adds
  // one to QDir::currentPath() before it compares.
  m.WorkDir = p.work_dir() + u'/';
  tolv::test::start_engine_with_output(p);
  Fitting* w = load_fit_log();
  for (int i = 1; i <= lines; ++i) w->add_line(QStringLiteral(" Line %1 of the fit log").arg(i));
  return w;
}

// The contents of a plain file; nothing of a FIFO, which would block.
QByteArray contents_of(const QString& path) {
  // A folder, a device and a missing path also come back empty, so two equal results prove
  // something only when the path names a plain file.
  if (!QFileInfo(path).isFile()) return {};
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the print left in FOLDER beside the files a test made: a scratch
// file ("<name>.XXXXXX" beside the named file) would show here.
QStringList scratch_files(const QString& folder) {
  // The six question marks match exactly six characters after "log.pdf.", so "log.pdf" itself is
  // not listed. Hidden names are included, and only the folder itself is searched, not the folders
  // in it.
  return QDir(folder).entryList({QStringLiteral("*.pdf.??????")}, QDir::Files | QDir::Hidden);
}

}  // namespace

// The tests queue the file dialog's answers before they trigger a print, then check what was
// asked, what was told and what lies on disk. Qt Test runs a slot once for every row that the slot
// of the same name ending in _data adds.
class PdfPrinterTest : public QObject {
  Q_OBJECT
 private slots:
  void without_a_system_printer_the_pdf_printer_is_in_use() {
    FreshProgram p(desktop::with_pdf_printer({}));
    Fitting* w = fit_log_with_lines(p, 1);
    QVERIFY(w->print_all_action()->isEnabled());
    QVERIFY(w->select_printer_action()->isEnabled());
    QCOMPARE(w->printer_items().size(), std::size_t(1));
    QCOMPARE(w->printer_items()[0]->text(), QStringLiteral("Print to PDF File"));
    QVERIFY(w->printer_items()[0]->isChecked());
  }

  void the_fit_log_prints_into_the_pdf_file_named_data() {
    QTest::addColumn<bool>("selected_only");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("one_page");
    QTest::newRow("all text, many pages") << false << 200 << false;
    QTest::newRow("selected text, one page") << true << 200 << true;
  }
  void the_fit_log_prints_into_the_pdf_file_named() {
    QFETCH(bool, selected_only);
    QFETCH(int, lines);
    QFETCH(bool, one_page);
    FreshProgram p(desktop::with_pdf_printer({}));
    Fitting* w = fit_log_with_lines(p, lines);
    // Three lines are selected in both rows. The row that prints all text must still give more
    // than one page, so it also shows that the selection does not narrow that action.
    for (int i = 0; i < 3; ++i) w->list()->item(i)->setSelected(true);
    const QString pdf = p.work_file(QStringLiteral("log.pdf"));
    p.answers().answer_file(pdf);
    // Starts from another folder, so that the last check can pass only if the print moved the
    // program back to WorkDir.
    QDir::setCurrent(QDir::tempPath());

    (selected_only ? w->print_selected_action() : w->print_all_action())->trigger();

    QVERIFY2(p.answers().messages().empty(), qPrintable(p.answers().message_texts().join('\n')));
    const int pages = pdf_page_count(pdf);
    // Three selected lines fit on one page and 200 lines do not. The exact count for the long
    // print is left open because it depends on font and page size.
    QVERIFY2(one_page ? pages == 1 : pages > 1, qPrintable(QString::number(pages)));
    QVERIFY(scratch_files(p.work_dir()).isEmpty());
    const desktop::FileDialogRequest& asked = p.answers().file_dialogs().at(0);
    QCOMPARE(asked.kind, desktop::FileDialogRequest::Save);
    QCOMPARE(asked.title, QStringLiteral("Print to PDF File"));
    QCOMPARE(asked.filter, QStringLiteral("PDF File | *.pdf"));
    QCOMPARE(asked.default_suffix, QStringLiteral("pdf"));
    QVERIFY(asked.confirm_overwrite);
    QCOMPARE(QDir::currentPath() + u'/', the_store().WorkDir);
  }

  void a_pdf_file_that_cannot_be_written_is_reported_and_the_old_one_kept_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("disk_full");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << QStringLiteral("log.pdf") << true
                               << QStringLiteral("The document could not be written whole; the disk may be full.");
    QTest::newRow("no such folder") << QStringLiteral("gone/log.pdf") << false
                                    << QStringLiteral("No such file or directory");
  }
  void a_pdf_file_that_cannot_be_written_is_reported_and_the_old_one_kept() {
    QFETCH(QString, name);
    QFETCH(bool, disk_full);
    QFETCH(QString, reason);
    FreshProgram p(desktop::with_pdf_printer({}));
    Fitting* w = fit_log_with_lines(p, 50);
    const QString pdf = p.work_file(name);
    // In the full disk row this is the old document that has to survive. In the other row the
    // folder "gone" does not exist, and the check below expects nothing there.
    tolv::test::write_text(pdf, "the document printed before\n");
    p.answers().answer_file(pdf);
    {
      // The optional stays empty unless the row asks for a full disk. It is destroyed at the end
      // of the block, so the limit covers the print and not the checks that follow.
      std::optional<tolv::test::FileSizeLimit> full;
      if (disk_full) full.emplace(4096);
      w->print_all_action()->trigger();
    }
    // Comparing the whole list also proves that there was one message and no second one. Its parts
    // are the fixed text, the path and the reason, joined by line feed and then carriage return.
    QCOMPARE(p.answers().message_texts(),
             QStringList{QStringLiteral("The Fit Log Could Not Be Printed To\n\r") + pdf + QStringLiteral("\n\r") + reason});
    QCOMPARE(p.answers().messages().at(0).title, QStringLiteral("Print Error"));
    // The old text must still be there byte for byte, so a print that fails halfway must not have
    // emptied or begun to overwrite the named file.
    QCOMPARE(contents_of(pdf), disk_full ? QByteArray("the document printed before\n") : QByteArray());
    QVERIFY(scratch_files(p.work_dir()).isEmpty());
  }

  void names_that_may_not_be_printed_to_are_refused_and_asked_again_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("not a file");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("not a file");
    QTest::newRow("device") << QStringLiteral("device") << QStringLiteral("not a file");
    QTest::newRow("output file") << QStringLiteral("output") << QStringLiteral("CANNOT Overwrite Current Output File!");
    QTest::newRow("data file") << QStringLiteral("data") << QStringLiteral("CANNOT Overwrite a Loaded Data File!");
  }
  void names_that_may_not_be_printed_to_are_refused_and_asked_again() {
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    FreshProgram p(desktop::with_pdf_printer({}));
    Fitting* w = fit_log_with_lines(p, 5);
    Module1& m = the_store();
    // The kind doubles as the file name in the work folder. The fifo, folder and data rows create
    // something under that name, while the device and output rows put another path in its place.
    QString refused = p.work_file(kind);
    // Nothing reads from this FIFO, so an ordinary open for writing would block. The name has to
    // be refused before it is opened, or the test hangs.
    if (kind == QStringLiteral("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(refused).constData(), 0600), 0);
    if (kind == QStringLiteral("folder")) QVERIFY(QDir().mkdir(refused));
    if (kind == QStringLiteral("device")) refused = QStringLiteral("/dev/null");
    if (kind == QStringLiteral("output")) refused = m.OutFileName;
    if (kind == QStringLiteral("data")) {
      tolv::test::write_text(refused, "scan\n");
      // FileNames counts from 0, so with one data set loaded its name stands at index 0.
      m.NumDataSets = 1;
      m.FileNames(0) = refused;
    }
    // Empty for the FIFO, the folder and the device, so the comparison after the print has weight
    // for the output file and the data file.
    const QByteArray before = contents_of(refused);
    const QString good = p.work_file(QStringLiteral("log.pdf"));
    // The answers are used in the order they are queued: the first dialog gets the refused name
    // and the second the good one. Two dialogs and one message then mean one refusal and one new
    // question.
    p.answers().answer_file(refused);
    p.answers().answer_file(good);

    w->print_all_action()->trigger();

    QCOMPARE(p.answers().file_dialogs().size(), std::size_t(2));
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QVERIFY2(p.answers().messages()[0].text.contains(refusal), qPrintable(p.answers().messages()[0].text));
    QCOMPARE(contents_of(refused), before);
    QCOMPARE(pdf_page_count(good), 1);
  }

  void cancelling_the_file_dialog_prints_nothing() {
    FreshProgram p(desktop::with_pdf_printer({}));
    Fitting* w = fit_log_with_lines(p, 5);
    // No answer was queued for the file dialog, which here counts as cancelling it.
    w->print_all_action()->trigger();
    QCOMPARE(p.answers().file_dialogs().size(), std::size_t(1));
    QVERIFY(p.answers().messages().empty());
    QVERIFY(scratch_files(p.work_dir()).isEmpty());
  }

  void the_pdf_printer_chosen_is_the_one_in_use_for_the_run() {
    FreshProgram p(desktop::with_pdf_printer({{QStringLiteral("Laser A")}, QStringLiteral("Laser A")}));
    // Set before the fit log is loaded, because the log takes its current printer from this name
    // when it loads.
    the_store().DefaultPrinterName = QStringLiteral("Laser A");
    Fitting* w = fit_log_with_lines(p, 1);
    // current_printer() counts from 1 and printer_items() from 0. Laser A is printer 1 and item 0;
    // the PDF printer comes after it as printer 2 and item 1.
    QCOMPARE(w->current_printer(), 1);
    w->printer_items()[1]->trigger();
    QCOMPARE(the_store().DefaultPrinterName, QStringLiteral("Print to PDF File"));
    // Loading the log anew shows that the choice is kept in the store and not only in the window.
    unload_fit_log();
    w = load_fit_log();
    QCOMPARE(w->current_printer(), 2);
    QVERIFY(w->printer_items()[1]->isChecked());
  }

  void a_failed_print_on_a_system_printer_is_reported() {
    FreshProgram p(desktop::with_pdf_printer({{QStringLiteral("Laser A")}, QStringLiteral("Laser A")}));
    the_store().DefaultPrinterName = QStringLiteral("Laser A");
    Fitting* w = fit_log_with_lines(p, 5);
    // A printer that cannot start, as a system printer that is gone.
    set_system_printer_factory([&](const QString&) {
      // A PDF printer aimed at a folder that does not exist fails when painting begins, so the
      // failure needs no real device.
      auto printer = std::make_unique<QPrinter>();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(p.work_file(QStringLiteral("no/such/folder/x.pdf")));
      return printer;
    });
    w->print_all_action()->trigger();
    // The factory holds the test's program by reference, so it is taken out before that program
    // goes out of scope.
    set_system_printer_factory({});
    QCOMPARE(p.answers().message_texts(), QStringList{QStringLiteral("The Fit Log Could Not Be Printed On Laser A")});
    // A system printer needs no file name, so no file dialog may open even though the PDF printer
    // is also offered.
    QVERIFY(p.answers().file_dialogs().empty());
  }
};

TOLV_TEST_MAIN(PdfPrinterTest)
#include "pdf_printer_test.moc"
