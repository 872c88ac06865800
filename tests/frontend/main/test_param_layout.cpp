// The main window's layout: the twips rules of the grid, the size limits with
// their one-per-cent snap, the scroll steps, and scrolling and font changes
// in the real window.
#include <QScrollBar>
#include <QtTest>

#include "common/window_place.h"
#include "common/window_placement.h"
#include "fake_frame.h"
#include "main/main_window_layout.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

// Checks the layout on two levels. The early tests feed plain numbers to free functions: plan_grid
// turns a GridInput into box positions and size_limits works from that plan. The later ones load a
// real Param1 through LoadedAnalysis and hold its widgets to the same rules. Qt Test runs the
// private slots in declared order and fills a test's QFETCH variables from the slot of the same
// name ending in _data, so such a pair must be renamed together.
class ParamLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void row_step_rounds_halves_to_even_data();
  void row_step_rounds_halves_to_even();
  void design_grid_places_rows_general_row_and_captions();
  void size_limits_follow_the_widest_row();
  void size_rule_data();
  void size_rule();
  void scroll_steps_data();
  void scroll_steps();
  void scrolling_keeps_focus_and_moves_frame();
  void wide_window_has_no_horizontal_bar();
  void font_change_focuses_first_active_delta_y();
  void font_change_with_set1_inactive_shows_zero_in_its_cell();
  void font_command_cancel_and_size_bounds();
  void a_low_stored_height_grows_to_show_every_row_data();
  void a_low_stored_height_grows_to_show_every_row();
};

// The step is one and a half box heights, so an odd height lands on a half. The last row is such a
// tie too and goes to the even 602. Rounding halves up would give 563 for 375, and dropping the
// fraction would give 577 for 385.
void ParamLayoutTest::row_step_rounds_halves_to_even_data() {
  QTest::addColumn<int>("box");
  QTest::addColumn<int>("step");
  QTest::newRow("design") << 360 << 540;
  QTest::newRow("half down to even") << 375 << 562;  // 562.5
  QTest::newRow("half up to even") << 385 << 578;    // 577.5
  QTest::newRow("plain") << 401 << 602;              // 601.5 -> 602
}

void ParamLayoutTest::row_step_rounds_halves_to_even() {
  QFETCH(int, box);
  QFETCH(int, step);
  QCOMPARE(row_step(box), step);
}

void ParamLayoutTest::design_grid_places_rows_general_row_and_captions() {
  GridInput in;  // the design layout
  in.num_data_sets = 3;
  const GridPlan plan = plan_grid(in);
  QCOMPARE(plan.col_step, 1716);  // 504 twips plus the box width
  QCOMPARE(plan.first_row_top, 480);
  // Boxes are indexed by column first and row second, so this is the third row of the first
  // column: 480 plus two steps of 540 gives 1560, the same top as the third row caption.
  QCOMPARE(plan.value_boxes[0][2].top, 480 + 2 * 540);
  QCOMPARE(plan.value_boxes[5][0].left, 732 + 5 * 1716);
  QCOMPARE(plan.fit_boxes[1][1].left, 480 + 1716);
  QCOMPARE(plan.row_captions[2].top, 1560);
  // One empty row between the last data set and the general row; its
  // captions a quarter row below the last data set.
  QCOMPARE(plan.general_value_boxes[0].top, 480 + 4 * 540);
  // Three rows of 540 make 1620 and a quarter row is 135, together 1755.
  QCOMPARE(plan.general_caption_top, 480 + 1755);
  // An item 612 wide in a box 1212 wide leaves 600 over, and half of that is added to the box's
  // left edge.
  QCOMPARE(centred_left(plan.value_boxes[0][0], 612), 732 + 300);
}

void ParamLayoutTest::size_limits_follow_the_widest_row() {
  GridInput in;
  in.num_data_sets = 3;
  SizeLimits lim = size_limits(plan_grid(in), in, 600);
  // The 600 passed in is added to both heights and to neither width. The greatest height builds on
  // the general row's top at 2640 and comes to 4122. The greatest width builds on the last
  // column's left edge, 732 + 5 * 1716 = 9312, and comes to 11079.
  QCOMPARE(lim.min_height, 360 + 480 + 2 * 540 + 252 + 600);
  QCOMPARE(lim.min_width, 2 * 1212 + 732 + 252);
  QCOMPARE(lim.max_width, 1515 + 732 + 5 * 1716 + 252);
  QCOMPARE(lim.max_height, 600 + 2640 + 630 + 252);

  // More general parameters than per-set rows: the general row is widest.
  in.params_per_ds = 4;
  // The plan is computed anew after each change, since size_limits takes both the plan and the
  // input and the two have to agree.
  lim = size_limits(plan_grid(in), in, 600);
  QCOMPARE(lim.max_width, 1515 + 732 + 5 * 1716 + 252);
  in.general_params = 3;
  // Now the four per-set columns outnumber the three general ones. The last of four starts three
  // steps in, which brings the limit down to 7647.
  lim = size_limits(plan_grid(in), in, 600);
  QCOMPARE(lim.max_width, 1515 + 732 + 3 * 1716 + 252);
}

void ParamLayoutTest::size_rule_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("want_width");
  QTest::addColumn<int>("want_height");
  // Limits used: min 3000 x 2000, max 10000 x 8000.
  const int normal = static_cast<int>(WindowState::Normal);
  const int maximised = static_cast<int>(WindowState::Maximised);
  const int minimised = static_cast<int>(WindowState::Minimised);
  QTest::newRow("too small") << normal << 100 << 100 << 3000 << 2000;
  // One per cent of 10000 is 100 and of 8000 is 80, so the snap reaches down to about 9900 and
  // 7920. The next row lies just below both and keeps its size.
  QTest::newRow("within 1% snaps") << normal << 9950 << 7960 << 10000 << 8000;
  QTest::newRow("just outside 1% stays") << normal << 9899 << 7900 << 9899 << 7900;
  QTest::newRow("above max") << normal << 20000 << 9000 << 10000 << 8000;
  QTest::newRow("maximised not limited above") << maximised << 20000 << 9000 << 20000 << 9000;
  QTest::newRow("maximised raised to min") << maximised << 100 << 9000 << 3000 << 9000;
  QTest::newRow("minimised untouched") << minimised << 100 << 100 << 100 << 100;
}

void ParamLayoutTest::size_rule() {
  QFETCH(int, state);
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(int, want_width);
  QFETCH(int, want_height);
  // The order is least width, least height, greatest width, greatest height; a swapped pair would
  // still compile.
  const SizeLimits lim{3000, 2000, 10000, 8000};
  const Size got = apply_size_limits(Size{width, height}, lim, static_cast<WindowState>(state));
  QCOMPARE(got.width, want_width);
  QCOMPARE(got.height, want_height);
}

void ParamLayoutTest::scroll_steps_data() {
  QTest::addColumn<int>("largest");
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("max");
  QTest::addColumn<int>("large");
  QTest::addColumn<int>("small");
  // The range is the content size less the window size, and zero when the window is larger. In the
  // two rows with a range above 20 the small step is half the large one with the fraction dropped:
  // 473 gives 236.
  QTest::newRow("nothing to scroll") << 1000 << 1200 << 0 << 1 << 1;
  QTest::newRow("max 20 moves by 1") << 1000 << 980 << 20 << 1 << 1;
  QTest::newRow("max 21") << 1000 << 979 << 21 << 10 << 5;
  QTest::newRow("large range") << 4122 << 3000 << 1122 << 473 << 236;
}

void ParamLayoutTest::scroll_steps() {
  QFETCH(int, largest);
  QFETCH(int, window);
  QFETCH(int, max);
  QFETCH(int, large);
  QFETCH(int, small);
  // The qualification is needed: inside the class the plain name finds this test slot, which takes
  // no arguments and hides the free function.
  const ScrollSteps s = tolv::front::scroll_steps(largest, window);
  QCOMPARE(s.max, max);
  QCOMPARE(s.large_change, large);
  QCOMPARE(s.small_change, small);
}

void ParamLayoutTest::scrolling_keeps_focus_and_moves_frame() {
  LoadedAnalysis a(three_scans());
  Param1& w = a.window();
  // A window at its smallest shows only part of the grid.
  w.resize(10, 10);
  QApplication::processEvents();
  QVERIFY(w.VScroll1()->isVisible());
  QVERIFY(w.VScroll1()->maximum() > 0);
  // QApplication::focusWidget() reports a widget only while its window is active, so the test
  // waits for that first.
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));

  QCheckBox* box = a.fit(2, 1);
  box->setFocus();
  QApplication::processEvents();
  QVERIFY(w.Shape1()->isVisible());
  const QPoint before = box->pos();
  const int step = w.VScroll1()->singleStep();
  w.VScroll1()->setValue(step);
  QApplication::processEvents();

  QCOMPARE(QApplication::focusWidget(), box);
  // The bar's value is in twips, and the stored place stays the unscrolled position. The step is
  // taken off before the change to pixels, because converting the two parts separately could round
  // to a different pixel.
  QCOMPARE(box->pos().y(), tolv::desktop::twips_to_pixels_y(w.stored_place(box)->y() - step));
  QVERIFY(box->pos().y() < before.y());
  QVERIFY(w.Shape1()->isVisible());
  // The box the focus was parked on while the grid moved shows no selection.
  QVERIFY(!a.general(0)->hasSelectedText());
  QCOMPARE(w.Shape1()->geometry(),
           QRect(box->x() - 2, box->y() - 1, box->width() + 4, box->height() + 2));
  // Captions scroll with the cells.
  QCOMPARE(w.row_caption(1)->y(),
           tolv::desktop::twips_to_pixels_y(w.stored_place(w.row_caption(1))->y() - step));
}

void ParamLayoutTest::wide_window_has_no_horizontal_bar() {
  LoadedAnalysis a(three_scans());
  Param1& w = a.window();
  w.HScroll1()->setValue(0);
  w.resize(tolv::desktop::twips_to_pixels_x(w.limits().max_width) - 200, w.height());
  QApplication::processEvents();
  QVERIFY(w.HScroll1()->isVisible());
  // Scrolling to the far right first gives the later checks their point: when the bar goes, the
  // offset has to return to zero with it, or the columns would stay shifted with no bar to bring
  // them back.
  w.HScroll1()->setValue(w.HScroll1()->maximum());
  QApplication::processEvents();
  QVERIFY(a.cell(1, 0)->x() < tolv::desktop::twips_to_pixels_x(w.stored_place(a.cell(1, 0))->x()));

  w.resize(tolv::desktop::twips_to_pixels_x(w.limits().max_width) + 400, w.height());
  QApplication::processEvents();
  QVERIFY(!w.HScroll1()->isVisible());
  QCOMPARE(w.HScroll1()->value(), 0);
  QCOMPARE(a.cell(1, 0)->x(), tolv::desktop::twips_to_pixels_x(w.stored_place(a.cell(1, 0))->x()));
  // A normal window is never wider than the widest useful size.
  QVERIFY(w.outer_twips().width <= w.limits().max_width + 15);
}

void ParamLayoutTest::font_change_focuses_first_active_delta_y() {
  LoadedAnalysis a(three_scans());
  Param1& w = a.window();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // Focus starts in the general row, so finding it on a check box afterwards shows that the font
  // change moved it.
  a.general(0)->setFocus();
  QFont bigger(QStringLiteral("Sans Serif"));
  bigger.setPointSize(14);
  w.apply_chosen_font(bigger);
  QApplication::processEvents();
  QCOMPARE(QApplication::focusWidget(), a.fit(1, 0));
  // The value boxes follow the new font: a taller row, a wider column.
  QCOMPARE(w.plan().row_step, row_step(w.box_height_twips()));
  // The box height is the text height in twips plus 120. Text of 300 twips would give a box of 420
  // and, by row_step, a row step of 630.
  QCOMPARE(w.box_height_twips(),
           tolv::desktop::pixels_to_twips_y(QFontMetrics(a.cell(1, 0)->font()).height()) + 120);
  QCOMPARE(a.cell(1, 0)->font().pointSize(), 14);
  // The check boxes keep theirs.
  QVERIFY(a.fit(1, 0)->font().pointSize() != 14);
}

void ParamLayoutTest::font_change_with_set1_inactive_shows_zero_in_its_cell() {
  LoadedAnalysis a(three_scans());
  a.m().DataSetActive(1) = 0;
  SetupActiveData();
  a.cell(1, 0)->setText(QStringLiteral("1.2345"));
  a.window().apply_chosen_font(QFont(QStringLiteral("Sans Serif"), 12));
  QCOMPARE(a.cell(1, 0)->text(), QStringLiteral("0.0000"));
  // The active sets' cells are refilled from the engine.
  QCOMPARE(a.cell(2, 0)->text(), format_param_value(a.m().Params(set_param_slot(0, 1))));
}

void ParamLayoutTest::font_command_cancel_and_size_bounds() {
  LoadedAnalysis a(three_scans());
  Param1& w = a.window();
  const QFont before = a.cell(1, 0)->font();
  QFont offered;
  // The chooser takes the place of the font dialog, and an empty optional means that the user
  // cancelled.
  Param1::set_font_chooser([&](const QFont& current) {
    offered = current;
    return std::optional<QFont>();
  });
  w.menus().SetFont->trigger();
  QCOMPARE(offered, before);  // the present font is the starting choice
  QCOMPARE(a.cell(1, 0)->font(), before);

  // Starting from the bottom lets the zero at the end show that a new font takes the grid back to
  // its top.
  w.VScroll1()->setValue(w.VScroll1()->maximum());
  Param1::set_font_chooser([](const QFont&) {
    QFont huge(QStringLiteral("Sans Serif"));
    huge.setPointSize(30);
    return std::optional<QFont>(huge);
  });
  w.SetFont_Click();
  Param1::set_font_chooser(nullptr);
  // The 30 points chosen are cut to the upper bound of 18.
  QCOMPARE(a.cell(1, 0)->font().pointSize(), 18);
  QCOMPARE(w.font().pointSize(), 18);  // what the settings file receives at exit
  QCOMPARE(w.VScroll1()->value(), 0);
}

void ParamLayoutTest::a_low_stored_height_grows_to_show_every_row_data() {
  QTest::addColumn<bool>("caption_bar");
  QTest::addColumn<bool>("frame_comes_late");
  QTest::addColumn<bool>("low_on_the_screen");
  QTest::newRow("the platform's frame") << false << false << false;
  QTest::newRow("a caption bar") << true << false << false;
  QTest::newRow("a caption bar known only once shown") << true << true << false;
  // The window's lower edge starts at the bottom of the usable area, so growing downward alone
  // would push it off the screen and it has to move up as well. Growing from 2775 to the design
  // layout's 4122, for example, needs 1347 twips.
  QTest::newRow("low on the screen") << true << false << true;
}

void ParamLayoutTest::a_low_stored_height_grows_to_show_every_row() {
  QFETCH(bool, caption_bar);
  QFETCH(bool, frame_comes_late);
  QFETCH(bool, low_on_the_screen);
  // Declared before the window, so the fake frame is there when the window is made and, as locals
  // are destroyed in reverse order, outlives it.
  std::optional<tolv::test::FakeFrame> frame;
  if (caption_bar) frame.emplace(!frame_comes_late);
  const QRect area = tolv::desktop::available_area_twips();
  // The height a session with no data set leaves: three rows need more.
  constexpr int kLow = 2775;
  LoadedAnalysis a(three_scans(), 50, [&](const QString&) {
    Module1& m = the_store();
    m.ParamWindowHeight = kLow;
    m.ParamWindowTop = low_on_the_screen ? area.top() + area.height() - kLow : 600;
  });
  Param1& w = a.window();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  if (frame_comes_late) {
    frame->comes_around(w);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }

  QVERIFY(!w.VScroll1()->isVisible());
  // The horizontal bar, when shown, takes its height from the bottom of the client area.
  // QRect::bottom() is the last pixel row inside the rectangle, which is why the comparison after
  // this is strict.
  const int shown_to = w.client()->height() - (w.HScroll1()->isVisible() ? w.HScroll1()->height() : 0);
  QVERIFY2(a.general(0)->geometry().bottom() < shown_to,
           qPrintable(QStringLiteral("Sigma row ends at %1 of %2").arg(a.general(0)->geometry().bottom()).arg(shown_to)));
  QCOMPARE(place_of(&w).Height, w.limits().max_height);
  // geometry() leaves the window frame out, so the margins are added to hold the whole window,
  // caption bar included, against the screen.
  const QRect outer = w.geometry().marginsAdded(WindowPlacement::of(&w).frame());
  QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(outer));
}

TOLV_TEST_MAIN(ParamLayoutTest)
#include "test_param_layout.moc"
