// A window's place in twips: brought inside the part of the screen that
// windows may use, on a 1366 x 768 and a 1600 x 1200 screen, and read back
// from a window as it was applied, in every state.  The offscreen platform
// frames a window by 2 pixels once shown, and by nothing when maximised; a
// fake frame stands in for a window manager's caption bar where the test
// needs one, or one that comes late.
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "common/window_place.h"
#include "common/window_placement.h"
#include "fake_frame.h"
#include "front_test_support.h"
#include "twips.h"

using namespace tolv::front;
using tolv::test::FakeFrame;

Q_DECLARE_METATYPE(tolv::front::WindowPlace)

namespace {

// 15 twips to a pixel.
const QRect kLaptop(0, 0, 20490, 11520);     // 1366 x 768
const QRect kDesktop(0, 0, 24000, 18000);    // 1600 x 1200
const QRect kLaptopPanel(0, 0, 20490, 10920);  // 1366 x 768 less a 40-pixel panel below

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QRect in_pixels(const WindowPlace& p) {
  using namespace tolv::desktop;
  return QRect(twips_to_pixels_x(p.Left), twips_to_pixels_y(p.Top), twips_to_pixels_x(p.Width),
               twips_to_pixels_y(p.Height));
}

QRect outer_with(const QWidget& w, const QMargins& frame) { return w.geometry().marginsAdded(frame); }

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

  void a_maximised_window_reads_back_its_normal_place_data() {
    QTest::addColumn<bool>("caption_bar");
    QTest::newRow("the platform's frame") << false;
    QTest::newRow("a caption bar") << true;
  }
  void a_maximised_window_reads_back_its_normal_place() {
    QFETCH(bool, caption_bar);
    std::optional<FakeFrame> frame;
    if (caption_bar) frame.emplace();
    QWidget w;
    const WindowPlace place{3000, 1500, 5040, 7200};
    apply_place(&w, place);
    w.show();
    settle();
    QCOMPARE(place_of(&w), place);
    w.showMaximized();
    settle();
    QVERIFY(w.isMaximized());
    QCOMPARE(place_of(&w), place);  // not off by the frame (3030/1530)
    w.showMinimized();
    settle();
    QCOMPARE(place_of(&w), place);
    w.showNormal();
    settle();
    QCOMPARE(place_of(&w), place);
  }

  void a_window_just_returned_to_normal_reads_back_its_normal_place() {
    // As the program's end does: back to normal and hidden at once, before
    // the window system has given the window its normal geometry again.
    QWidget w;
    const WindowPlace place{3000, 1500, 5040, 7200};
    apply_place(&w, place);
    w.show();
    settle();
    w.showMaximized();
    settle();
    w.showNormal();
    w.hide();
    QCOMPARE(place_of(&w), place);
  }

  void a_move_before_the_first_show_stands() {
    QWidget w;
    apply_place(&w, WindowPlace{3000, 1500, 5040, 7200});
    const QPoint moved(300, 250);
    w.move(moved);
    w.show();
    settle();
    QCOMPARE(w.frameGeometry().topLeft(), moved);
    QCOMPARE(place_of(&w).Left, tolv::desktop::pixels_to_twips_x(moved.x()));
    QCOMPARE(place_of(&w).Top, tolv::desktop::pixels_to_twips_y(moved.y()));
  }

  void a_framed_window_is_placed_at_once() {
    FakeFrame frame;
    QWidget w;
    w.show();
    settle();
    const WindowPlace place{3000, 1500, 5040, 7200};
    apply_place(&w, place);
    QVERIFY(!WindowPlacement::of(&w).correction_pending());
    QCOMPARE(outer_with(w, FakeFrame::kNormal), in_pixels(place));
    QCOMPARE(place_of(&w), place);
  }

  void a_window_not_yet_framed_takes_the_frame_of_one_that_is() {
    // So a window placed before it is shown opens on its place at once, and
    // its size rules count its caption bar.
    FakeFrame frame;
    QWidget shown;
    shown.show();
    settle();
    QWidget w;
    const WindowPlace place{3000, 1500, 5040, 7200};
    apply_place(&w, place);
    QCOMPARE(outer_with(w, FakeFrame::kNormal), in_pixels(place));
    w.show();
    settle();
    QCOMPARE(outer_with(w, FakeFrame::kNormal), in_pixels(place));
    QCOMPARE(place_of(&w), place);
  }

  void a_frame_that_comes_late_is_corrected_once_to_the_last_place_applied() {
    FakeFrame frame(false);
    QWidget w;
    apply_place(&w, WindowPlace{3000, 1500, 5040, 7200});
    w.show();
    settle();
    QVERIFY(WindowPlacement::of(&w).correction_pending());
    // Placed again before the frame is known: this place is the one kept.
    const WindowPlace last{3600, 2400, 4500, 6000};
    apply_place(&w, last);
    frame.comes_around(w);
    settle();
    QVERIFY(!WindowPlacement::of(&w).correction_pending());
    QCOMPARE(outer_with(w, FakeFrame::kNormal), in_pixels(last));
    QCOMPARE(place_of(&w), last);
    // Later moves are the user's: nothing puts the window back.
    w.move(w.pos() + QPoint(9, 4));
    settle();
    frame.comes_around(w);
    settle();
    QCOMPARE(outer_with(w, FakeFrame::kNormal).topLeft(), in_pixels(last).topLeft() + QPoint(9, 4));
  }
};

TOLV_TEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
