// The fit-log window with the real engine: the list the engine writes to,
// the visible line count it is given at load and at every resize, the
// minimum height, and the printer menu.
#include <cmath>

#include <QFontMetrics>
#include <QListWidget>
#include <QtTest>

#include "common/data_store.h"
#include "common/printer_choice.h"
#include "common/window_place.h"
#include "common/engine_library.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "twips.h"

using namespace tolv::front;
using tolv::test::FreshProgram;

namespace {

void place_fit_window(Module1& m, WindowPlace p) {
  m.FitWindowTop = p.Top;
  m.FitWindowLeft = p.Left;
  m.FitWindowHeight = p.Height;
  m.FitWindowWidth = p.Width;
}

int expected_lines(const Fitting* w, int reduction) {
  return static_cast<int>(std::lround(static_cast<double>(w->list()->height()) /
                                      QFontMetrics(w->font()).height() - reduction));
}

// Has the engine read a data file, which it logs line by line to the list.
void engine_reads(const QString& file, int set) {
  Module1& m = the_store();
  store_engine_file_name(m, file);
  m.ReadSetNumber = set;
  engine::getdatar(m.AllPoints.data(), m.FitPointSet.data(), &m.NumPoints, &m.ReadSetNumber,
                   m.EngineFileName.data());
}

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

class FitLogWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void the_engine_gets_the_list_and_its_line_count_at_load_and_resize() {
    FreshProgram p;
    Module1& m = the_store();
    place_fit_window(m, {1500, 1500, 2400, 7200});
    tolv::test::start_engine_with_output(p);
    {
      // Loaded, not yet shown: the load's count.
      Fitting loaded(m);
      QCOMPARE(loaded.engine_lines(), expected_lines(&loaded, 3));
      QVERIFY(loaded.engine_lines() > 0);
    }
    // Showing the window resizes it for the first time.
    Fitting* w = load_fit_log();
    settle();
    QCOMPARE(w->engine_lines(), expected_lines(w, 1));

    // The engine scrolls so that its newest line is the last of the lines it
    // takes as visible: that is the count it was given.
    for (int set = 1; set <= 3; ++set) engine_reads(tolv::test::example_file("monomer_dimer_20k.dat"), set);
    QVERIFY(w->list()->count() > w->engine_lines());
    QCOMPARE(w->last_engine_top_index(), w->list()->count() - w->engine_lines());

    w->resize(w->width(), w->height() + 120);
    settle();
    QCOMPARE(w->engine_lines(), expected_lines(w, 1));
    engine_reads(tolv::test::example_file("monomer_dimer_25k.dat"), 4);
    QCOMPARE(w->last_engine_top_index(), w->list()->count() - w->engine_lines());
  }

  void the_window_comes_back_on_the_place_it_was_left() {
    // The place is the outer frame, which the window system puts around the
    // window only once it is shown; the window must not grow by that frame
    // from one run to the next.
    FreshProgram p;
    Module1& m = the_store();
    const WindowPlace kept{1500, 1500, 5040, 7200};
    place_fit_window(m, kept);
    tolv::test::start_engine_with_output(p);
    Fitting* w = load_fit_log();
    settle();
    const WindowPlace shown = place_of(w);
    const int pixel = static_cast<int>(std::ceil(tolv::desktop::twips_per_pixel_y()));
    QVERIFY2(std::abs(shown.Height - kept.Height) <= pixel, qPrintable(QString::number(shown.Height)));
    QVERIFY2(std::abs(shown.Width - kept.Width) <= pixel, qPrintable(QString::number(shown.Width)));
    QVERIFY2(std::abs(shown.Top - kept.Top) <= pixel, qPrintable(QString::number(shown.Top)));
    QVERIFY2(std::abs(shown.Left - kept.Left) <= pixel, qPrintable(QString::number(shown.Left)));
    QCOMPARE(w->engine_lines(), expected_lines(w, 1));
  }

  void a_window_made_too_low_becomes_2000_twips_high_around_its_centre() {
    FreshProgram p;
    Module1& m = the_store();
    place_fit_window(m, {3000, 1500, 5040, 7200});
    tolv::test::start_engine_with_output(p);
    Fitting* w = load_fit_log();
    settle();
    const WindowPlace before = place_of(w);
    // 1650 twips high: 350 short, so the top edge moves 175 twips up.
    const int frame = w->frameGeometry().height() - w->height();
    w->resize(w->width(), tolv::desktop::twips_to_pixels_y(1650) - frame);
    settle();
    const WindowPlace after = place_of(w);
    const int pixel = static_cast<int>(std::ceil(tolv::desktop::twips_per_pixel_y()));
    QVERIFY2(std::abs(after.Height - 2000) <= pixel, qPrintable(QString::number(after.Height)));
    QVERIFY2(std::abs(after.Top - (before.Top - 175)) <= 2 * pixel, qPrintable(QString::number(after.Top)));
  }

  void the_user_cannot_close_it() {
    FreshProgram p;
    tolv::test::start_engine_with_output(p);
    Fitting* w = load_fit_log();
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(w->windowTitle(), QStringLiteral("Tolvane :: Fitting"));
  }

  void the_printer_menu_checks_the_default_or_the_first_data() {
    QTest::addColumn<QString>("default_name");
    QTest::addColumn<int>("checked");
    QTest::newRow("default is the second") << QStringLiteral("Laser B") << 2;
    QTest::newRow("default matches neither") << QStringLiteral("--Not String--") << 1;
    QTest::newRow("no default") << QString() << 1;
  }
  void the_printer_menu_checks_the_default_or_the_first() {
    QFETCH(QString, default_name);
    QFETCH(int, checked);
    FreshProgram p({{QStringLiteral("Laser A"), QStringLiteral("Laser B")}, default_name});
    Module1& m = the_store();
    m.PrintersPresent = -1;
    m.DefaultPrinterName = default_name;
    tolv::test::start_engine_with_output(p);
    Fitting* w = load_fit_log();
    QCOMPARE(w->printer_items().size(), std::size_t(2));
    QCOMPARE(w->current_printer(), checked);
    QCOMPARE(w->printer_items()[0]->isChecked(), checked == 1);
    QCOMPARE(w->printer_items()[1]->isChecked(), checked == 2);
    QVERIFY(w->print_all_action()->isEnabled());
  }

  void choosing_a_printer_moves_every_check_mark() {
    FreshProgram p({{QStringLiteral("Laser A"), QStringLiteral("Laser B")}, QStringLiteral("Laser A")});
    Module1& m = the_store();
    m.PrintersPresent = -1;
    m.DefaultPrinterName = QStringLiteral("Laser A");
    tolv::test::start_engine_with_output(p);
    Fitting* w = load_fit_log();
    int other_menu = 0;
    on_printer_chosen([&](int index) { other_menu = index; });
    w->printer_items()[1]->trigger();
    QCOMPARE(w->current_printer(), 2);
    QVERIFY(!w->printer_items()[0]->isChecked());
    QCOMPARE(other_menu, 2);
    QCOMPARE(m.DefaultPrinterName, QStringLiteral("Laser B"));
  }

  void without_printers_only_selected_text_stays_enabled() {
    FreshProgram p;
    the_store().PrintersPresent = 0;
    tolv::test::start_engine_with_output(p);
    Fitting* w = load_fit_log();
    QVERIFY(!w->print_all_action()->isEnabled());
    QVERIFY(!w->select_printer_action()->isEnabled());
    QVERIFY(w->print_selected_action()->isEnabled());
    w->add_line(QStringLiteral("a line"));
    w->list()->item(0)->setSelected(true);
    w->print_selected_action()->trigger();  // prints nothing, reports nothing
    QVERIFY(p.answers().messages().empty());
  }
};

TOLV_TEST_MAIN(FitLogWindowTest)
#include "fit_log_window_test.moc"
