// A window's place in twips: brought inside the part of the screen that
// windows may use, on a 1366 x 768 and a 1600 x 1200 screen, and read back
// from a window as it was applied.
#include <QWidget>
#include <QtTest>

#include "common/window_place.h"
#include "front_test_support.h"
#include "twips.h"

using namespace tolv::front;

Q_DECLARE_METATYPE(tolv::front::WindowPlace)

namespace {

// 15 twips to a pixel.
const QRect kLaptop(0, 0, 20490, 11520);     // 1366 x 768
const QRect kDesktop(0, 0, 24000, 18000);    // 1600 x 1200
const QRect kLaptopPanel(0, 0, 20490, 10920);  // 1366 x 768 less a 40-pixel panel below

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

class WindowPlaceTest : public QObject {
  Q_OBJECT
 private slots:
  void a_place_is_moved_inside_the_area_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<WindowPlace>("place");
    QTest::addColumn<WindowPlace>("want");
    // Top, Left, Height, Width.
    QTest::newRow("laptop: the old fit log, 920 twips below") << kLaptop << WindowPlace{7400, 1200, 5040, 9600}
                                                           << WindowPlace{6480, 1200, 5040, 9600};
    QTest::newRow("desktop: the same place fits") << kDesktop << WindowPlace{7400, 1200, 5040, 9600}
                                                  << WindowPlace{7400, 1200, 5040, 9600};
    QTest::newRow("laptop: under the panel") << kLaptopPanel << WindowPlace{6120, 600, 5040, 9600}
                                             << WindowPlace{5880, 600, 5040, 9600};
    QTest::newRow("laptop: past the right edge") << kLaptop << WindowPlace{600, 1200, 5400, 20000}
                                                 << WindowPlace{600, 490, 5400, 20000};
    QTest::newRow("desktop: above and left of it") << kDesktop << WindowPlace{-300, -4000, 5040, 7200}
                                                   << WindowPlace{0, 0, 5040, 7200};
    QTest::newRow("laptop: larger than the screen") << kLaptop << WindowPlace{-100, 50, 13000, 30000}
                                                    << WindowPlace{0, 0, 11520, 20490};
    QTest::newRow("desktop: a panel at the top") << QRect(0, 450, 24000, 17550)
                                                 << WindowPlace{100, 100, 5040, 7200}
                                                 << WindowPlace{450, 100, 5040, 7200};
    QTest::newRow("desktop: near the 32-bit limit") << kDesktop << WindowPlace{2147483000, 0, 5040, 7200}
                                                    << WindowPlace{12960, 0, 5040, 7200};
    QTest::newRow("no area known: left as it is") << QRect() << WindowPlace{90000, 0, 5040, 7200}
                                                  << WindowPlace{90000, 0, 5040, 7200};
  }
  void a_place_is_moved_inside_the_area() {
    QFETCH(QRect, area);
    QFETCH(WindowPlace, place);
    QFETCH(WindowPlace, want);
    keep_inside(place, area);
    QCOMPARE(place, want);
  }

  void the_settings_clamps_alone_leave_a_window_reaching_off_the_screen() {
    // Why the move inside is needed: the clamps only keep a window reaching
    // onto the screen.
    WindowPlace fit{7400, 1200, 5040, 9600};
    clamp_to_screen(fit, kLaptop.size());
    QCOMPARE(fit.Top, 7400);
    WindowPlace low{20000, 100, 5040, 7200};
    clamp_to_screen(low, kLaptop.size());
    QCOMPARE(low.Top, 10368);
  }

  void a_place_reads_back_as_it_was_applied() {
    // 7400 twips are 493.3 pixels: the pixels alone would give 7395.
    QWidget w;
    const WindowPlace place{7400, 1207, 5041, 9604};
    apply_place(&w, place);
    w.show();
    settle();
    QCOMPARE(place_of(&w), place);

    // A window moved by the user reads back from its pixels, and that place
    // in turn reads back unchanged.
    w.move(w.pos() + QPoint(3, 0));
    settle();
    const WindowPlace moved = place_of(&w);
    QCOMPARE(moved.Left, tolv::desktop::pixels_to_twips_x(w.frameGeometry().left()));
    QCOMPARE(moved.Top, place.Top);
    apply_place(&w, moved);
    settle();
    QCOMPARE(place_of(&w), moved);
  }
};

TOLV_TEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
