// The colour dialog: what it shows when it opens, how the sliders, swatches,
// option buttons and presets change the palette and the curve colours, and
// what OK, Cancel and the close box keep.
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include "common/data_store.h"
#include "front_test_main.h"
#include "plots/dialogs/plot_dialog_style.h"
#include "plots/dialogs/set_color2.h"
#include "plots/plot_palette.h"
#include "plots/plot_state.h"
#include "app/settings.h"

using namespace tolv::front;

namespace {

// The palette state a test may compare as one value: packed colours, colour components and curve
// indices. The defaulted comparison covers the three vectors, so a test for "nothing changed"
// needs one check.
struct Snapshot {
  std::vector<int32_t> colors;
  std::vector<int> components;
  std::vector<int> indices;
  bool operator==(const Snapshot&) const = default;
};

// Gives 11 colours, 30 components in red, green, blue order and 50 curve indices. Colour 0 is read
// along with 1 to 10 because index 0 stands for C10, and both entries have to follow an edit of
// C10.
Snapshot snapshot(const PlotState& ps) {
  Snapshot s;
  for (int k = 0; k <= 10; ++k) s.colors.push_back(ps.PlotColor(k));
  for (int k = 1; k <= 10; ++k) s.components.insert(s.components.end(), {ps.PalRed(k), ps.PalGreen(k), ps.PalBlue(k)});
  for (int n = 1; n <= 50; ++n) s.indices.push_back(ps.SetColorIndex(n));
  return s;
}

// Writes one colour, K counted from 1. The palette is rebuilt after the third write, so it is
// built from the complete colour and not from a mix of old and new components.
void set_component(PlotState& ps, int k, int r, int g, int b) {
  ps.PalRed(k) = static_cast<int16_t>(r);
  ps.PalGreen(k) = static_cast<int16_t>(g);
  ps.PalBlue(k) = static_cast<int16_t>(b);
  rebuild_palette(ps);
}

}  // namespace

// The dialog edits the shared plot state while it is open, so these tests read results straight
// from that state, often before any button is pressed.
class SetColor2Test : public QObject {
  Q_OBJECT

 private slots:
  void init();

  void opens_on_c1_with_its_components();
  void options_show_each_curves_colour();
  void slider_edits_the_colour_being_edited();
  void swatch_chooses_the_colour_to_edit_without_changing_it();
  void option_buttons_assign_a_colour();
  void presets_data();
  void presets();
  void default_colors_restore_the_palette_and_keep_indices();
  void cancel_restores_indices_and_components();
  void escape_is_cancel();
  void close_box_keeps_changes_like_ok();
  void stale_settings_are_held_to_their_bounds();
  void opens_at_its_design_size_where_the_grid_fits();
};

// QtTest runs this before each test function, so edits to the shared state do not leak into the
// next test. The colours are initialised last, on top of the cleared state; the tests then rely on
// defaults such as C3 = (0, 255, 0).
void SetColor2Test::init() {
  reset_store();
  reset_plot_state();
  InitPlotColors();
}

void SetColor2Test::opens_on_c1_with_its_components() {
  PlotState& ps = the_plot_state();
  // Three different values, none of them C1's default of 0, show that each slider reads its own
  // component.
  set_component(ps, 1, 10, 20, 30);
  const Snapshot before = snapshot(ps);
  SetColor2 d(ps);
  QCOMPARE(d.windowTitle(), QStringLiteral("Set Plot Colors"));
  QCOMPARE(d.current_color_label()->text(), QStringLiteral("C1"));
  QCOMPARE(d.slider(0)->value(), 10);
  QCOMPARE(d.slider(1)->value(), 20);
  QCOMPARE(d.slider(2)->value(), 30);
  QCOMPARE(d.preview()->color(), QColor(10, 20, 30));
  // Swatches count from 0 and colours from 1, so swatch 9 is C10.
  QCOMPARE(d.swatch(9)->color(), QColor(255, 128, 0));
  // Opening changes nothing.
  QCOMPARE(snapshot(ps), before);
}

void SetColor2Test::options_show_each_curves_colour() {
  PlotState& ps = the_plot_state();
  ps.SetColorIndex(7) = 3;
  SetColor2 d(ps);
  // The first argument of option() is the curve counted from 0, the second the colour column
  // counted from 1. Index 0 has no column of its own and shows in column 10.
  QVERIFY(d.option(0, 1)->isChecked());    // curve 1: index 1, C1
  QVERIFY(d.option(9, 10)->isChecked());   // curve 10: index 0, C10
  QVERIFY(d.option(6, 3)->isChecked());    // curve 7: index 3
  QVERIFY(d.option(49, 10)->isChecked());  // curve 50: index 0
  QCOMPARE(d.tabs()->tabText(4), QStringLiteral("41-50"));
}

void SetColor2Test::slider_edits_the_colour_being_edited() {
  PlotState& ps = the_plot_state();
  SetColor2 d(ps);
  d.swatch(9)->click();  // C10 = (255, 128, 0)
  QCOMPARE(d.current_color_label()->text(), QStringLiteral("C10"));
  QCOMPARE(d.slider(0)->value(), 255);
  // The edit reaches the palette, the swatch and the preview at once; OK only has to keep it.
  d.slider(0)->setValue(0);
  QCOMPARE(ps.PlotColor(10), color_value(0, 128, 0));
  QCOMPARE(d.swatch(9)->color(), QColor(0, 128, 0));
  QCOMPARE(d.preview()->color(), QColor(0, 128, 0));
  d.ok_button()->click();
  QCOMPARE(ps.PlotColor(10), color_value(0, 128, 0));
  // Curves 10, 20 and so on store index 0, so entry 0 must carry the same colour as entry 10.
  QCOMPARE(ps.PlotColor(0), color_value(0, 128, 0));
  QCOMPARE(ps.PalRed(10), int16_t{0});
}

void SetColor2Test::swatch_chooses_the_colour_to_edit_without_changing_it() {
  PlotState& ps = the_plot_state();
  SetColor2 d(ps);
  // Choosing a swatch moves the sliders from code, and a slider's change normally edits a colour.
  // The snapshot shows that this movement writes nothing into C1 or C3.
  const Snapshot before = snapshot(ps);
  d.swatch(2)->click();  // C3 = (0, 255, 0): the sliders follow it
  QCOMPARE(d.current_color(), 2);
  QCOMPARE(d.slider(1)->value(), 255);
  QCOMPARE(d.preview()->color(), QColor(0, 255, 0));
  QCOMPARE(snapshot(ps), before);
}

void SetColor2Test::option_buttons_assign_a_colour() {
  PlotState& ps = the_plot_state();
  SetColor2 d(ps);
  // Tab 1 holds curves 11 to 20; option row 14 is curve 15.
  d.tabs()->setCurrentIndex(1);
  d.option(14, 4)->click();
  QCOMPARE(ps.SetColorIndex(15), int16_t{4});
  d.option(14, 10)->click();
  QCOMPARE(ps.SetColorIndex(15), int16_t{0});
}

// QtTest finds the rows for presets() by this function's name. The curves chosen lie on both sides
// of each preset's steps: By10s gives curve 10 index 1 and curve 11 index 2, and the default
// increment takes the last digit, so 21 gives 1 and 50 gives 0.
void SetColor2Test::presets_data() {
  QTest::addColumn<int>("preset");
  QTest::addColumn<QList<int>>("curves");
  QTest::addColumn<QList<int>>("indices");
  QTest::newRow("Half+Half") << 0 << QList<int>{1, 25, 26, 50} << QList<int>{1, 1, 2, 2};
  QTest::newRow("By10s") << 1 << QList<int>{1, 10, 11, 30, 31, 50} << QList<int>{1, 1, 2, 3, 4, 5};
  QTest::newRow("Default Increment")
      << 2 << QList<int>{1, 9, 10, 20, 21, 50} << QList<int>{1, 9, 0, 0, 1, 0};
}

void SetColor2Test::presets() {
  QFETCH(int, preset);
  QFETCH(QList<int>, curves);
  QFETCH(QList<int>, indices);
  PlotState& ps = the_plot_state();
  // No row expects 7, so a curve the preset failed to reach is noticed.
  for (int n = 1; n <= 50; ++n) ps.SetColorIndex(n) = 7;
  SetColor2 d(ps);
  d.preset(preset)->trigger();
  for (qsizetype i = 0; i < curves.size(); ++i) {
    const int n = curves[i];
    QCOMPARE(int(ps.SetColorIndex(n)), indices[i]);
    const int column = indices[i] == 0 ? 10 : indices[i];
    QVERIFY(d.option(n - 1, column)->isChecked());
  }
}

void SetColor2Test::default_colors_restore_the_palette_and_keep_indices() {
  PlotState& ps = the_plot_state();
  set_component(ps, 1, 10, 20, 30);
  set_component(ps, 10, 1, 2, 3);
  // Curve 4 has index 4 by default; 8 shows that resetting the colours leaves the assignments
  // alone.
  ps.SetColorIndex(4) = 8;
  SetColor2 d(ps);
  d.preset(3)->trigger();
  QCOMPARE(ps.PlotColor(1), color_value(0, 0, 0));
  QCOMPARE(ps.PlotColor(10), color_value(255, 128, 0));
  QCOMPARE(ps.PlotColor(0), color_value(255, 128, 0));
  QCOMPARE(d.swatch(0)->color(), QColor(0, 0, 0));
  QCOMPARE(d.preview()->color(), QColor(0, 0, 0));  // C1 is being edited
  QCOMPARE(d.slider(0)->value(), 0);
  QCOMPARE(ps.SetColorIndex(4), int16_t{8});
}

void SetColor2Test::cancel_restores_indices_and_components() {
  PlotState& ps = the_plot_state();
  const Snapshot before = snapshot(ps);
  SetColor2 d(ps);
  // Mixes edits of indices, of C5 and of the whole palette, so Cancel has to undo them together
  // and not just the last one.
  d.preset(0)->trigger();
  d.swatch(4)->click();
  d.slider(2)->setValue(77);
  d.preset(3)->trigger();
  d.slider(1)->setValue(5);
  // Without this check the final comparison would also pass if the edits had done nothing.
  QVERIFY(snapshot(ps) != before);
  d.cancel_button()->click();
  QCOMPARE(d.result(), int(QDialog::Rejected));
  QCOMPARE(snapshot(ps), before);
}

void SetColor2Test::escape_is_cancel() {
  PlotState& ps = the_plot_state();
  const Snapshot before = snapshot(ps);
  SetColor2 d(ps);
  d.show();
  d.preset(1)->trigger();
  QTest::keyClick(&d, Qt::Key_Escape);
  QVERIFY(!d.isVisible());
  QCOMPARE(snapshot(ps), before);
}

void SetColor2Test::close_box_keeps_changes_like_ok() {
  PlotState& ps = the_plot_state();
  SetColor2 d(ps);
  d.show();
  d.preset(1)->trigger();
  d.swatch(1)->click();
  // C2 starts as (255, 0, 0), so only its blue part changes.
  d.slider(2)->setValue(200);
  d.close();
  QCOMPARE(ps.SetColorIndex(50), int16_t{5});
  QCOMPARE(ps.PlotColor(2), color_value(255, 0, 200));
}

void SetColor2Test::stale_settings_are_held_to_their_bounds() {
  PlotState& ps = the_plot_state();
  // These values are written directly, without a rebuild, as if loaded from old settings. Opening
  // the dialog puts curves 3 and 4 back to their default indices, and the green of 300 becomes 0,
  // C2's default, instead of being cut to 255.
  ps.SetColorIndex(3) = 12;
  ps.SetColorIndex(4) = -1;
  ps.PalGreen(2) = 300;
  SetColor2 d(ps);
  QCOMPARE(ps.SetColorIndex(3), int16_t{3});
  QCOMPARE(ps.SetColorIndex(4), int16_t{4});
  QVERIFY(d.option(2, 3)->isChecked());
  QCOMPARE(ps.PalGreen(2), int16_t{0});
  QCOMPARE(ps.PlotColor(2), color_value(255, 0, 0));
}

// The dialog keeps its design size except where its grid needs more.
void SetColor2Test::opens_at_its_design_size_where_the_grid_fits() {
  SetColor2 d(the_plot_state());
  const QSize design = client_size_of_outer_twips(7065, 5760);
  QVERIFY(d.width() >= design.width());
  QVERIFY(d.height() >= design.height());
  // Equal minimum and maximum sizes keep the user from resizing the dialog.
  QCOMPARE(d.minimumSize(), d.maximumSize());
}

TOLV_TEST_MAIN(SetColor2Test)
#include "set_color2_test.moc"
