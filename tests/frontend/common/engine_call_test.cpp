// While an engine call runs: Escape is seen through the message layer's key
// state, user input reaches only the fit-log list, and no command can start.
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "common/data_store.h"
#include "common/engine_library.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "tolv_messages.h"

using namespace tolv::front;
using tolv::test::FreshProgram;

class EngineCallTest : public QObject {
  Q_OBJECT
 private slots:
  void escape_is_seen_and_other_input_held_back_during_a_call() {
    FreshProgram p;
    tolv::test::start_engine_with_output(p);  // loads the library and its key hook
    Fitting* log = load_fit_log();
    log->add_line(QStringLiteral("first"));
    log->add_line(QStringLiteral("second"));
    QPushButton command(QStringLiteral("Fit"));
    command.show();
    int started = 0;
    connect(&command, &QPushButton::clicked, [&] { ++started; });

    {
      EngineCallGuard call;
      QVERIFY(engine_busy());
      QCOMPARE(tolv_get_async_key_state(TOLV_VK_ESCAPE), int16_t(0));
      QTest::mouseClick(&command, Qt::LeftButton);
      QCOMPARE(started, 0);
      QTest::mouseClick(log->list()->viewport(), Qt::LeftButton, {},
                        log->list()->visualItemRect(log->list()->item(1)).center());
      QVERIFY(log->list()->item(1)->isSelected());  // the list stays live
      QTest::keyClick(&command, Qt::Key_Escape);
      QVERIFY(tolv_get_async_key_state(TOLV_VK_ESCAPE) != 0);  // pressed since last asked
      QCOMPARE(tolv_get_async_key_state(TOLV_VK_ESCAPE), int16_t(0));
    }
    QVERIFY(!engine_busy());
    QTest::mouseClick(&command, Qt::LeftButton);
    QCOMPARE(started, 1);
  }
};

TOLV_TEST_MAIN(EngineCallTest)
#include "engine_call_test.moc"
