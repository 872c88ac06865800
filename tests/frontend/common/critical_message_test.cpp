// A critical message, such as a bad index into one of the program's tables,
// fails the program test that caused it, and the bad index harms no
// neighbour.
#include <QProcess>
#include <QtTest>

#include "common/bounded_table.h"
#include "front_test_support.h"

using tolv::front::BoundedTable;

namespace {

const char kChildVariable[] = "TOLV_CRITICAL_MESSAGE_CHILD";

}  // namespace

class CriticalMessageTest : public QObject {
  Q_OBJECT

 private slots:
  void a_bad_table_index_fails_the_running_test() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("bad_index_in_a_child_run")});
    QVERIFY(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitCode() != 0, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral(
                 "FAIL!  : CriticalMessageTest::bad_index_in_a_child_run() table index 4 outside 1..3")),
             qPrintable(out));
  }

  // Run only by the test above, as a program of its own.
  void bad_index_in_a_child_run() {
    if (qEnvironmentVariableIsEmpty(kChildVariable))
      QSKIP("run by a_bad_table_index_fails_the_running_test");
    BoundedTable<int, 1, 3> table;
    table(3) = 5;
    table(4) = 7;  // lands on the spare element, not after the table
    QCOMPARE(table(3), 5);
  }
};

TOLV_TEST_MAIN(CriticalMessageTest)
#include "critical_message_test.moc"
