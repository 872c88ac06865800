// The program-wide printer choice: every registered printer menu follows a
// choice, a menu whose window is gone is left out, and the choice becomes
// the default printer the settings keep.
#include <memory>

#include <QObject>
#include <QtTest>

#include "common/data_store.h"
#include "common/printer_choice.h"
#include "front_test_support.h"

using namespace tolv::front;
using tolv::test::FreshProgram;

class PrinterChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void every_menu_follows_and_a_closed_window_is_left_out() {
    FreshProgram p({{QStringLiteral("Laser A"), QStringLiteral("Laser B")}, QStringLiteral("Laser A")});
    int kept = 0;
    int closed = 0;
    auto window = std::make_unique<QObject>();
    on_printer_chosen([&](int index) { kept = index; });
    on_printer_chosen(window.get(), [&](int index) { closed = index; });
    printer_chosen(2);
    QCOMPARE(kept, 2);
    QCOMPARE(closed, 2);
    QCOMPARE(the_store().DefaultPrinterName, QStringLiteral("Laser B"));

    window.reset();
    printer_chosen(1);
    QCOMPARE(kept, 1);
    QCOMPARE(closed, 2);
    QCOMPARE(the_store().DefaultPrinterName, QStringLiteral("Laser A"));
  }

  void a_choice_outside_the_printers_keeps_the_default() {
    FreshProgram p({{QStringLiteral("Laser A")}, QStringLiteral("Laser A")});
    the_store().DefaultPrinterName = QStringLiteral("Laser A");
    printer_chosen(3);
    QCOMPARE(the_store().DefaultPrinterName, QStringLiteral("Laser A"));
  }
};

TOLV_TEST_MAIN(PrinterChoiceTest)
#include "printer_choice_test.moc"
