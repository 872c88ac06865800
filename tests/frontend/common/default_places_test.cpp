// Where the windows open when nothing else says: side by side at the top
// (main window, fit log), the plot window below them at the lower right and
// its legend to its left, none over another, on the screens the program is
// made for.
#include <QtTest>

#include "common/default_places.h"
#include "front_test_support.h"

using namespace tolv::front;

namespace {

QRect rect_of(const WindowPlace& p) { return QRect(p.Left, p.Top, p.Width, p.Height); }

// The legend opens level with the plot window's top, 5 % of the screen's
// width from its left edge, 2715 x 4590 twips.
QRect legend_on(QSize screen) {
  return QRect(static_cast<int>(0.05 * screen.width()), default_plot_window_place(screen).Top, 2715, 4590);
}

}  // namespace

class DefaultPlacesTest : public QObject {
  Q_OBJECT
 private slots:
  void no_window_opens_over_another_data() {
    QTest::addColumn<QSize>("screen");  // twips, 15 to a pixel
    QTest::newRow("1366 x 768") << QSize(20490, 11520);
    QTest::newRow("1600 x 1200") << QSize(24000, 18000);
    QTest::newRow("1920 x 1080") << QSize(28800, 16200);
  }
  void no_window_opens_over_another() {
    QFETCH(QSize, screen);
    const QList<QPair<const char*, QRect>> windows{
        {"main window", rect_of(default_main_window_place(screen))},
        {"fit log", rect_of(default_fit_log_place(screen))},
        {"plot window", rect_of(default_plot_window_place(screen))},
        {"legend", legend_on(screen)}};
    const QRect whole(QPoint(0, 0), screen);
    for (int i = 0; i < windows.size(); ++i) {
      QVERIFY2(whole.contains(windows[i].second), windows[i].first);
      for (int j = i + 1; j < windows.size(); ++j)
        QVERIFY2(!windows[i].second.intersects(windows[j].second),
                 qPrintable(QStringLiteral("%1 over %2").arg(windows[i].first, windows[j].first)));
    }
  }

  void the_plot_window_takes_0_65_of_the_screen_at_its_lower_right() {
    // Its top edge 269 pixels down: below a main window of three data sets
    // at its largest (271 pixels with a caption bar of 20 covers only the
    // plot window's upper edge, not its menu bar).
    QCOMPARE(default_plot_window_place(QSize(20490, 11520)), (WindowPlace{4032, 6505, 7488, 13319}));
  }
};

TOLV_TEST_MAIN(DefaultPlacesTest)
#include "default_places_test.moc"
