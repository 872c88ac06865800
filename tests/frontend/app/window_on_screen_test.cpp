// The two windows that the settings file places, on the screen the program
// starts on: the shipped places, places partly off the screen, and places
// that a start and an exit must leave as they were.  The test list runs this
// program on a 1366 x 768 and a 1600 x 1200 screen as well.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include "common/data_store.h"
#include "common/default_places.h"
#include "common/window_place.h"
#include "common/fit_log_window.h"
#include "front_test_support.h"
#include "private_profile.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "twips.h"

using namespace tolv::front;
using tolv::test::FreshProgram;
using tolv::test::write_text;

namespace {

const QDateTime kStart(QDate(2026, 12, 21), QTime(17, 5, 9));

QRect available_pixels() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QByteArray place_section(const char* section, const WindowPlace& w) {
  return QByteArray("[") + section + "]\nTop=" + QByteArray::number(w.Top) +
         "\nLeft=" + QByteArray::number(w.Left) + "\nHeight=" + QByteArray::number(w.Height) +
         "\nWidth=" + QByteArray::number(w.Width) + "\n";
}

WindowPlace place_in_file(const QString& file, const char* section) {
  const std::string path = file.toStdString();
  auto key = [&](const char* k) { return tolv::desktop::GetPrivateProfileInt(section, k, -1, path); };
  return WindowPlace{key("Top"), key("Left"), key("Height"), key("Width")};
}

WindowPlace fit_place(const Module1& m) {
  return {m.FitWindowTop, m.FitWindowLeft, m.FitWindowHeight, m.FitWindowWidth};
}
WindowPlace param_place(const Module1& m) {
  return {m.ParamWindowTop, m.ParamWindowLeft, m.ParamWindowHeight, m.ParamWindowWidth};
}

// Reads the settings as the start does and opens the fit log.
Fitting* start_with(FreshProgram& p) {
  Module1& m = the_store();
  read_start_settings(m, kStart);
  tolv::test::start_engine_with_output(p);
  Fitting* w = load_fit_log();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return w;
}

// A stand-in for the main window, placed from the store as the main window is.
std::unique_ptr<QWidget> main_window_stand_in() {
  auto w = std::make_unique<QWidget>();
  apply_place(w.get(), param_place(the_store()));
  w->show();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return w;
}

QString describe(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class WindowOnScreenTest : public QObject {
  Q_OBJECT
 private slots:
  void the_shipped_places_fit_a_1366_by_768_screen_as_they_stand() {
    if (available_pixels().width() < 1366 || available_pixels().height() < 768)
      QSKIP("the shipped places are made for screens of 1366 x 768 and more");
    FreshProgram p;
    QFile::copy(QStringLiteral(TOLV_SOURCE_DIR "/Tolvane.ini"), p.settings_file());
    const WindowPlace shipped_fit = place_in_file(p.settings_file(), "FitWindow");
    const WindowPlace shipped_param = place_in_file(p.settings_file(), "ParamWindow");
    Fitting* w = start_with(p);
    QCOMPARE(fit_place(the_store()), shipped_fit);
    QCOMPARE(param_place(the_store()), shipped_param);
    QVERIFY2(available_pixels().contains(w->frameGeometry()), qPrintable(describe(w->frameGeometry())));
    // The shipped places are the places the program chooses for 1366 x 768
    // itself: the main window beside the fit log, both above the plot window.
    const QSize laptop(20490, 11520);
    QCOMPARE(shipped_param, default_main_window_place(laptop));
    QCOMPARE(shipped_fit, default_fit_log_place(laptop));
  }

  void a_window_maximised_at_exit_comes_back_normal_where_it_was() {
    const WindowPlace param{3007, 1503, 3004, 7001};
    const WindowPlace fit{3707, 1207, 5041, 6998};
    FreshProgram p;
    write_text(p.settings_file(), place_section("ParamWindow", param) + place_section("FitWindow", fit));
    start_with(p);
    auto main = main_window_stand_in();
    main->showMaximized();
    fit_log()->showMaximized();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QVERIFY(main->isMaximized());
    write_exit_settings(main.get());
    QCOMPARE(place_in_file(p.settings_file(), "ParamWindow"), param);
    QCOMPARE(place_in_file(p.settings_file(), "FitWindow"), fit);
    unload_fit_log();
    main.reset();
    reset_store();

    Fitting* log = start_with(p);
    auto again = main_window_stand_in();
    QVERIFY(!again->isMaximized());
    QCOMPARE(place_of(again.get()), param);
    QCOMPARE(place_of(log), fit);
    unload_fit_log();
    again.reset();
    reset_store();
  }

  void a_fit_log_partly_below_the_screen_opens_wholly_visible() {
    FreshProgram p;
    const QRect area = tolv::desktop::available_area_twips();
    const int bottom = area.top() + area.height();
    // The lower 2000 twips of the window, its scroll bar with them, below the edge.
    write_text(p.settings_file(), place_section("FitWindow", {bottom - 3000, 600, 5000, 6000}));
    Fitting* w = start_with(p);
    QVERIFY2(available_pixels().contains(w->frameGeometry()), qPrintable(describe(w->frameGeometry())));
    const WindowPlace shown = place_of(w);
    QCOMPARE(shown, (WindowPlace{bottom - 5000, 600, 5000, 6000}));  // moved up, not shrunk
  }

  void a_fit_log_larger_than_the_screen_is_made_to_fit_it() {
    FreshProgram p;
    const QRect area = tolv::desktop::available_area_twips();
    write_text(p.settings_file(),
               place_section("FitWindow", {300, -500, area.height() + 3000, area.width() + 100}));
    Fitting* w = start_with(p);
    QVERIFY2(available_pixels().contains(w->frameGeometry()), qPrintable(describe(w->frameGeometry())));
    QCOMPARE(place_of(w), (WindowPlace{area.top(), area.left(), area.height(), area.width()}));
  }

  void a_start_and_an_exit_leave_the_places_as_they_were() {
    // Neither place is a whole number of pixels: 15 twips make one at 96 dpi.
    const WindowPlace param{407, 403, 3004, 7001};
    const WindowPlace fit{3707, 1207, 5041, 6998};
    FreshProgram p;
    write_text(p.settings_file(), place_section("ParamWindow", param) + place_section("FitWindow", fit));
    for (int run = 1; run <= 2; ++run) {
      start_with(p);
      auto main = main_window_stand_in();
      write_exit_settings(main.get());
      QCOMPARE(place_in_file(p.settings_file(), "ParamWindow"), param);
      QCOMPARE(place_in_file(p.settings_file(), "FitWindow"), fit);
      unload_fit_log();
      reset_store();
    }
  }

  void a_window_the_user_moved_is_written_where_it_stands_and_stays_there() {
    FreshProgram p;
    write_text(p.settings_file(), place_section("FitWindow", {3707, 1207, 5041, 6998}));
    Fitting* w = start_with(p);
    w->move(w->pos() + QPoint(7, 5));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const QPoint moved = w->frameGeometry().topLeft();
    auto main = main_window_stand_in();
    write_exit_settings(main.get());
    const WindowPlace written = place_in_file(p.settings_file(), "FitWindow");
    QCOMPARE(tolv::desktop::twips_to_pixels_y(written.Top), moved.y());
    QCOMPARE(tolv::desktop::twips_to_pixels_x(written.Left), moved.x());
    unload_fit_log();
    main.reset();
    reset_store();

    // The next run opens it on the same pixels and writes the same twips.
    Fitting* again = start_with(p);
    QCOMPARE(again->frameGeometry().topLeft(), moved);
    auto main_again = main_window_stand_in();
    write_exit_settings(main_again.get());
    QCOMPARE(place_in_file(p.settings_file(), "FitWindow"), written);
  }
};

TOLV_TEST_MAIN(WindowOnScreenTest)
#include "window_on_screen_test.moc"
