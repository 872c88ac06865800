// The settings folder, the single-instance lock, FileExists, the file
// dialog filters and the printers offered.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "dialogs.h"
#include "file_exists.h"
#include "printers.h"
#include "settings_folder.h"
#include "single_instance.h"

using namespace tolv::desktop;

// QTest runs each private slot as one test. Environment variables, responders and the printer
// source hold for the whole process, so each slot sets up those it depends on itself.
class DesktopServicesTest : public QObject {
  Q_OBJECT
 private slots:
  void settings_folder_follows_the_environment() {
    const QByteArray own = qgetenv(kSettingsDirVariable);
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    qputenv(kSettingsDirVariable, "/tmp/tolv-own");
    QCOMPARE(settings_folder(), QStringLiteral("/tmp/tolv-own"));
    // The program's own variable wins over XDG_CONFIG_HOME, so it must be unset before the next
    // source can show. With both gone, the folder is .config in the home folder.
    qunsetenv(kSettingsDirVariable);
    qputenv("XDG_CONFIG_HOME", "/tmp/tolv-xdg");
    QCOMPARE(settings_file(QStringLiteral("Tolvane.ini")), QStringLiteral("/tmp/tolv-xdg/Tolvane.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(settings_folder(), QDir::homePath() + QStringLiteral("/.config"));
    qputenv(kSettingsDirVariable, own);
    qputenv("XDG_CONFIG_HOME", xdg);
  }

  void a_second_copy_is_refused_until_the_first_ends() {
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // The lock is tried in an empty scratch runtime folder, apart from the user's own.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    {
      // Both locks live in this one process, so the refusal must work between two objects and not
      // just between two processes. The end of the block destroys them, which is what frees the
      // lock for the third.
      SingleInstanceLock first;
      QVERIFY(first.acquire());
      SingleInstanceLock second;
      QVERIFY(!second.acquire());
    }
    SingleInstanceLock after;
    QVERIFY(after.acquire());
    qputenv("XDG_RUNTIME_DIR", saved);
  }

  // The result is a 16-bit number, -1 for yes and 0 for no. A folder and a null name both count as
  // no.
  void file_exists_only_for_files() {
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.dat")));
    // Opening for writing creates the file; it stays empty and must still count as existing.
    f.open(QIODevice::WriteOnly);
    f.close();
    QCOMPARE(FileExists(f.fileName()), int16_t(-1));
    QCOMPARE(FileExists(dir.filePath(QStringLiteral("b.dat"))), int16_t(0));
    QCOMPARE(FileExists(dir.path()), int16_t(0));
    QCOMPARE(FileExists(QString()), int16_t(0));
  }

  void the_pdf_printer_follows_the_system_s_printers() {
    // Whatever this machine has installed, the PDF printer comes last, once.
    set_printer_source({});
    // The names differ from machine to machine, so only what holds for any list is checked,
    // including that the PDF printer is not the default.
    const PrinterSet here = installed_printers();
    QCOMPARE(here.names.count(pdf_printer_name()), qsizetype(1));
    QCOMPARE(here.names.last(), pdf_printer_name());
    QVERIFY(!is_pdf_printer(here.default_name));

    // With a fixed list the whole result is known: two printers become three, and the default
    // stays "plotter" although it is not the first.
    const PrinterSet lab = with_pdf_printer({{QStringLiteral("laser"), QStringLiteral("plotter")}, QStringLiteral("plotter")});
    QCOMPARE(lab.names, (QStringList{QStringLiteral("laser"), QStringLiteral("plotter"), QStringLiteral("Print to PDF File")}));
    QCOMPARE(lab.default_name, QStringLiteral("plotter"));
  }

  // The input alternates descriptions and patterns, parted by bars. Blanks around a bar are
  // dropped, *.* becomes *, and two pairs are joined by ";;".
  void filters_become_qt_name_filters() {
    QCOMPARE(qt_filter(QStringLiteral("Output File | *.*")), QStringLiteral("Output File (*)"));
    QCOMPARE(qt_filter(QStringLiteral("Fit File|*.fit|All|*.*")), QStringLiteral("Fit File (*.fit);;All (*)"));
  }

  void tests_answer_dialogs_without_waiting() {
    std::vector<MessageRequest> seen;
    set_message_responder([&](const MessageRequest& r) {
      seen.push_back(r);
      return MsgAnswer::Yes;
    });
    QCOMPARE(message_box({QStringLiteral("Exit Program?"), QStringLiteral("T"), MsgIcon::Question,
                          MsgButtons::YesNo}),
             MsgAnswer::Yes);
    // The responder refers to the local vector, so it is removed before the checks below, any of
    // which returns from the function when it fails.
    set_message_responder({});
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].text, QStringLiteral("Exit Program?"));
  }
};

QTEST_MAIN(DesktopServicesTest)
#include "desktop_services_test.moc"
