// The point editor window on the example scans with the real engine: what
// it shows, the five tools as a user clicks them, the guard of a run, the
// accept and its refusal, the close box that discards, the limit lines, the
// zoom, the read-out carried over, the printer menu, and a run of points
// taken out and fitted again.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "front_test_main.h"

#include "common/print_job.h"
#include "common/printer_choice.h"
#include "datasets/editor_state.h"
#include "datasets/reedit_window.h"
#include "main/dialogs/errstats.h"
#include "main/dialogs/new_sc_fac.h"
#include "main/dialogs/setunits.h"
#include "main/fit_command.h"
#include "picture/plot_view_commands.h"
#include "printers.h"
#include "test_param_fixture.h"

using namespace tolv::front;
using namespace tolv::front::testing;

namespace {

// The plot position of point K of the copy on the editor's last drawing.
QPointF at_point(const Reedit& r, int k) {
  // Point numbers count from 1 up to Edit.count(), and the position is valid only for the current
  // view, because axes() follows the zoom. Compute it anew after a zoom instead of keeping it.
  const EditPoint& p = the_editor_state().Edit.point(k);
  return {r.axes().plot_x(p.x), r.axes().plot_y(p.y)};
}

// Press and release fall on the same plot position, so the caller need not know which of the two a
// tool acts on, and the zoom tool gets a box of no size. No modifier key is held.
void click(Reedit& r, QPointF plot, Qt::MouseButton button = Qt::LeftButton) {
  r.mouse_down(plot, button, Qt::NoModifier);
  r.mouse_up(plot, button, Qt::NoModifier);
}

// A click with tool TOOL at the XI of point K, on the frame's mid-height.
void click_at_xi_of(Reedit& r, int tool, int k, Qt::MouseButton button) {
  // The tool has to be chosen first, since the window reads the click by the tool that is set at
  // that moment. The tool stays chosen afterwards, so a later plain click() still uses it.
  r.set_tool(tool);
  click(r, QPointF(r.axes().plot_x(the_editor_state().Edit.point(k).x), 50.0), button);
}

// One letter per point: 'o' for a weight above zero, 'x' for anything else. Letter k - 1 stands
// for point k, because first_record() gives the index just before the set's first record.
QString weights_of_set(const Module1& m, int s) {
  QString w;
  const int32_t first = first_record(m, s);
  for (int k = 1; k <= m.PointsInSet(s); ++k) w += m.AllPoints(first + k).Weight > 0 ? u'o' : u'x';
  return w;
}

// The cast gives null for a dialog of another class, and the hooks dereference the result at once,
// so use it only in handlers registered for "Reedit".
Reedit* editor_of(QDialog& d) { return qobject_cast<Reedit*>(&d); }

// Searching from the end finds the count of the latest fit when the output holds several. The
// prefix " Npts = " is 8 characters long, so mid(8) starts at the number. Without such a line the
// result is -1, which no real count can equal.
int last_npts(const QStringList& out) {
  // The index is signed: for an empty list it starts at -1 and the loop body does not run.
  for (auto i = out.size() - 1; i >= 0; --i)
    if (out[i].startsWith(QStringLiteral(" Npts = "))) return out[i].mid(8).trimmed().toInt();
  return -1;
}

}  // namespace

class PointEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void the_editor_shows_one_set_with_its_tools() {
    LoadedAnalysis a(three_scans());
    DialogScript script;
    QString title;
    int tool = 0;
    QStringList tips;
    bool drawn = false;
    // The locals are captured by reference and filled while the window is open, because the checks
    // below run after it has closed.
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      title = r.windowTitle();
      tool = r.EditTool();
      // The numbers are tool ids: 1 to 5 are the tools, 7 accepts and 8 discards. The order here
      // must match the list of tips compared below.
      for (int i : {1, 2, 3, 4, 5, 7, 8}) tips << r.tool_button(i)->toolTip();
      // A kept point is a green circle in the picture.
      const QPointF px = r.scale().to_pixels(at_point(r, 150).x() + kPickRadius, at_point(r, 150).y());
      // The pixel is taken one pick radius to the right of the point's centre, which is where the
      // circle's outline runs.
      const QColor c = r.picture().pixelColor(px.toPoint());
      // Bounds instead of one exact colour: a green of (0, 128, 0) passes, while a white
      // background of (255, 255, 255) fails on red.
      drawn = c.green() > 100 && c.red() < 80;
    });
    script.install();
    a.window().menus().DSChoice[1]->trigger();
    QCOMPARE(script.opened, std::vector<QString>{QStringLiteral("Reedit")});
    QCOMPARE(title, QStringLiteral("Curvana V2.0"));
    QCOMPARE(tool, 1);
    // The menu entries count from 0 and data sets from 1, so DSChoice[1] opens set 2. The editor
    // state outlives the window and can still be read here.
    QCOMPARE(the_editor_state().EditDataSet, 2);
    QCOMPARE(the_editor_state().Edit.count(), a.m().PointsInSet(2));
    QCOMPARE(tips, (QStringList{"Zoom Using LMB", "Remove point at Cursor",
                                "Remove points to left or right with LMB or RMB",
                                "Restore point at the cursor",
                                "Restore points to left or right with LMB or RMB",
                                "Exit and update data set", "Discard edit, then exit"}));
    QVERIFY(drawn);
  }

  // Taking out points 1..3 and point 100, then accepting: the weights, the
  // narrowed range and its XI, the rebuild that lists the point taken out,
  // and the fit marked out of date.
  void an_accepted_edit_is_written_back_and_rebuilt() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    // Switched on beforehand, so that finding it off at the end proves the accept did it.
    a.window().menus().set_fit_plots_enabled(true);
    DialogScript script;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      // The left button takes the clicked point and everything before it: points 1, 2 and 3.
      click_at_xi_of(r, Reedit::RemoveRun, 3, Qt::LeftButton);
      r.set_tool(Reedit::RemovePoint);
      // The click is slightly off the point on purpose: the tool has to pick the point near the
      // cursor, not only one hit exactly.
      click(r, at_point(r, 100) + QPointF(0.1, -0.05));
      r.set_tool(Reedit::RestorePoint);
      click(r, at_point(r, 2));  // put back, then out again with the run
      // Over points 1 to 3 the states go from xxx to xox with the restore, and back to xxx here.
      // Point 3 was never put back, so a run ending at 2 is enough.
      click_at_xi_of(r, Reedit::RemoveRun, 2, Qt::LeftButton);
      r.tool_button(7)->trigger();
    });
    script.install();
    // The slice begins with the last line already present, so output that continues that line is
    // not missed.
    const int before = static_cast<int>(a.output_lines().size()) - 1;
    a.window().menus().DSChoice[0]->trigger();

    QString expected(m.PointsInSet(1), u'o');
    // Letters 0, 1, 2 and 99 are points 1, 2, 3 and 100.
    expected[0] = expected[1] = expected[2] = expected[99] = u'x';
    QCOMPARE(weights_of_set(m, 1), expected);
    // Points missing at the start move the range to 4. Point 100 lies inside the range, so it
    // leaves both ends alone and shows only as a zero weight.
    QCOMPARE(m.RangeFirst(1), 4);
    QCOMPARE(m.RangeLast(1), m.PointsInSet(1));
    QCOMPARE(m.XiLow(1), m.AllPoints(4).Xi);
    // Three points cut from the start and one from the middle make 4; NumPoints still counts every
    // loaded point.
    QCOMPARE(m.NumFitPoints, m.NumPoints - 4);
    const QStringList out = a.output_lines().mid(before);
    const auto listed = out.indexOf(QStringLiteral("The following points have been edited out for the current fit: "));
    // This has to come before the next line: indexOf() gives -1 when the text is missing, and
    // listed + 1 would then read the first line of the slice.
    QVERIFY(listed >= 0);
    // The list starts with 100, so points 1 to 3 are not named: they are outside the narrowed
    // range, not edited out within it.
    QCOMPARE(out[listed + 1], QStringLiteral("100,"));
    QVERIFY(!a.window().menus().fit_plots_enabled());
  }

  void the_close_box_discards_the_edit() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    a.window().menus().set_fit_plots_enabled(true);
    // Declared outside the hook because it must still exist when the window closes and when the
    // calls are checked.
    CallLog calls;
    DialogScript script;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      click_at_xi_of(r, Reedit::RemoveRun, 50, Qt::LeftButton);
      // A status of -1 marks a point as taken out in the editor's copy. A failing QCOMPARE here
      // leaves only the lambda, though the test still counts as failed.
      QCOMPARE(the_editor_state().Edit.point(50).status, -1.0);
      // Installed after the edit, so the log holds only what closing the window sets off.
      calls.install();
      // Left open: the hook closes it by its window's close button.
    });
    script.install();
    a.window().menus().DSChoice[0]->trigger();
    QVERIFY(calls.calls.isEmpty());
    QCOMPARE(weights_of_set(m, 1), QString(m.PointsInSet(1), u'o'));
    QCOMPARE(m.RangeFirst(1), 1);
    QVERIFY(a.window().menus().fit_plots_enabled());

    // "Discard edit, then exit" does the same.
    DialogScript discard;
    // Installing before on() works as well, since the handler is looked up when the window opens.
    // This also replaces the first script's hook.
    discard.install();
    discard.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      // The right button takes out the other side, from point 50 to the end. The discard must undo
      // this direction too.
      click_at_xi_of(r, Reedit::RemoveRun, 50, Qt::RightButton);
      r.tool_button(8)->trigger();
    });
    a.window().menus().DSChoice[0]->trigger();
    QCOMPARE(weights_of_set(m, 1), QString(m.PointsInSet(1), u'o'));
  }

  void runs_are_guarded_at_the_set_s_ends_and_restored() {
    LoadedAnalysis a(three_scans());
    MessageLog messages;
    messages.install();
    DialogScript script;
    QString after_guard, after_right, after_restore;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      const int n = the_editor_state().Edit.count();
      // From the last point leftwards, and on the next line from the first point rightwards, the
      // run would cover the whole set. Each click must be refused and show one message.
      click_at_xi_of(r, Reedit::RemoveRun, n, Qt::LeftButton);  // at the last point
      click_at_xi_of(r, Reedit::RemoveRun, 1, Qt::RightButton);  // at the first point
      // Counts the points marked as taken out. Zero means a refused run changes nothing, not even
      // part of its range.
      after_guard = QString::number(std::count_if(the_editor_state().Edit.points.begin(),
                                                  the_editor_state().Edit.points.end(),
                                                  [](const EditPoint& p) { return p.status < 0; }));
      // The run covers points n - 9 to n, ten in all, so n - 10 is the nearest point still kept.
      click_at_xi_of(r, Reedit::RemoveRun, n - 9, Qt::RightButton);
      after_right = QString::number(the_editor_state().Edit.point(n - 10).status) + u' ' +
                    QString::number(the_editor_state().Edit.point(n - 9).status);
      // Restoring rightwards from n - 5 brings back n - 5 to n. Points n - 9 to n - 6 stay out, so
      // the pair across the edge reads -1 and 1.
      click_at_xi_of(r, Reedit::RestoreRun, n - 5, Qt::RightButton);
      after_restore = QString::number(the_editor_state().Edit.point(n - 6).status) + u' ' +
                      QString::number(the_editor_state().Edit.point(n - 5).status);
    });
    script.install();
    a.window().menus().DSChoice[0]->trigger();
    // One message for each refused run; the two later runs are allowed and add none.
    QCOMPARE(messages.shown.size(), std::size_t(2));
    for (const auto& shown : messages.shown) {
      QCOMPARE(shown.text, QStringLiteral("Error Editing Data! This would remove all data."));
      QCOMPARE(shown.title, QStringLiteral("Invalid Operation"));
      QVERIFY(shown.icon == tolv::desktop::MsgIcon::None);
    }
    QCOMPARE(after_guard, QStringLiteral("0"));
    QCOMPARE(after_right, QStringLiteral("1 -1"));
    QCOMPARE(after_restore, QStringLiteral("-1 1"));
  }

  void an_accept_that_keeps_no_point_is_refused() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    MessageLog messages;
    messages.install();
    DialogScript script;
    bool stayed = false;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      const int n = the_editor_state().Edit.count();
      // Allowed, because point n is still kept. Taking out that point singly then empties the set,
      // a way round the guard on runs that the accept has to catch.
      click_at_xi_of(r, Reedit::RemoveRun, n - 1, Qt::LeftButton);
      r.set_tool(Reedit::RemovePoint);
      click(r, at_point(r, n));
      r.tool_button(7)->trigger();
      // Read straight after the accept: a window that is still visible did not take it.
      stayed = d.isVisible();
      // The window is still open after the refusal, so the hook leaves by the discard, which must
      // not write the emptied copy back.
      r.tool_button(8)->trigger();
    });
    script.install();
    a.window().menus().DSChoice[0]->trigger();
    QVERIFY(stayed);
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(weights_of_set(m, 1), QString(m.PointsInSet(1), u'o'));
  }

  void the_limit_lines_follow_the_global_limits() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    // Parameter slot 0 of data set 2 holds the offset that the window adds back when it places the
    // limits.
    const double offset = m.Params(set_param_slot(0, 2));
    DialogScript script;
    Reedit::LimitLines unset, set;
    script.on("Reedit", [&](QDialog& d) { unset = editor_of(d)->limit_lines(); });
    script.install();
    a.window().menus().DSChoice[1]->trigger();
    QVERIFY(!unset.upper_drawn && !unset.lower_drawn);

    // Limits on the scaled values (Y - offset) * 2 that cut scan 2 inside.
    const double y_first = m.AllPoints(first_record(m, 2) + 1).Conc;
    // first_record(m, 3) is the index just before set 3 begins, which makes it the last record of
    // set 2.
    const double y_last = m.AllPoints(first_record(m, 3)).Conc;
    // The factors count from 0, so index 1 belongs to data set 2.
    m.ConcFactor(1) = 2.0;
    // With y_first = 0.1, y_last = 1.1 and an offset of 0, the mix gives 0.3 and the limit is 0.6.
    // The upper limit is 0.9 * 2 = 1.8. Drawing undoes the scaling: 0.6 / 2 + 0 = 0.3, back on the
    // scan's own values.
    m.LowerLimit = ((0.8 * y_first + 0.2 * y_last) - offset) * 2.0;
    m.UpperLimit = ((0.2 * y_first + 0.8 * y_last) - offset) * 2.0;
    DialogScript again;
    again.install();
    again.on("Reedit", [&](QDialog& d) { set = editor_of(d)->limit_lines(); });
    a.window().menus().DSChoice[1]->trigger();
    QVERIFY(set.lower_drawn);
    QVERIFY(set.upper_drawn);
    QCOMPARE(set.lower, m.LowerLimit / 2.0 + offset);
    QCOMPARE(set.upper, m.UpperLimit / 2.0 + offset);
  }

  void the_zoom_narrows_the_view_and_zoom_out_restores_it() {
    LoadedAnalysis a(three_scans());
    MessageLog messages;
    messages.install();
    DialogScript script;
    bool zoomed = false, restored = false, single_refused = false;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      // A copy of the full view, against which the zoom, its undoing and the refused zoom are all
      // compared.
      const ViewRange full = r.view();
      // The window opens with the zoom tool, so no set_tool() is needed. The box lies inside the
      // frame on both sides, so both ends of the x range must move inwards.
      r.mouse_down(QPointF(20, 10), Qt::LeftButton, Qt::NoModifier);
      r.mouse_move(QPointF(60, 90));
      QVERIFY(r.dragging());
      r.mouse_up(QPointF(60, 90), Qt::LeftButton, Qt::NoModifier);
      zoomed = r.view().x_min > full.x_min && r.view().x_max < full.x_max && r.Zoomout->isEnabled();
      r.Zoomout->trigger();
      // Compared for exact equality: zooming out has to give back the same range, not one that is
      // merely close. The command is off again because nothing is left to undo.
      restored = r.view().x_min == full.x_min && r.view().x_max == full.x_max && !r.Zoomout->isEnabled();
      // A box around one point does not zoom.
      const QPointF p = at_point(r, 150);
      // The box is only 0.2 wide and high around point 150, too small to reach a neighbour.
      r.mouse_down(p - QPointF(0.1, 0.1), Qt::LeftButton, Qt::NoModifier);
      r.mouse_up(p + QPointF(0.1, 0.1), Qt::LeftButton, Qt::NoModifier);
      single_refused = r.view().x_min == full.x_min;
      // Other tools do not drag.
      r.set_tool(Reedit::RemovePoint);
      r.mouse_down(QPointF(-20, -20), Qt::LeftButton, Qt::NoModifier);
      QVERIFY(!r.dragging());
    });
    script.install();
    a.window().menus().DSChoice[0]->trigger();
    QVERIFY(zoomed);
    QVERIFY(restored);
    QVERIFY(single_refused);
    // Exactly one message: the first zoom and the way back out must not show any.
    QCOMPARE(messages.texts(), QStringList{"You CANNOT Zoom Around a Single Point!"});
  }

  void the_read_out_s_state_carries_to_the_next_edit() {
    LoadedAnalysis a(three_scans());
    DialogScript script;
    QString shown_text;
    bool second_hidden = false;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      // The label is filled by a mouse move, so the move has to come before its text is read.
      r.mouse_move(QPointF(50, 50));
      shown_text = r.XYLabel->text();
      r.ShowEm->trigger();
    });
    script.install();
    a.window().menus().DSChoice[0]->trigger();
    QVERIFY(shown_text.startsWith(QStringLiteral(" X= ")));
    // The flag uses -1 for shown and 0 for hidden. It lives in the editor state, not in the
    // window, which is how the next window learns of it.
    QCOMPARE(the_editor_state().EditShowXY, int16_t(0));
    DialogScript next;
    next.install();
    next.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      // The command's text names what it will do next, so a hidden read-out offers "Show".
      second_hidden = !r.XYCoords->isVisible() && r.ShowEm->text() == QStringLiteral("&Show (X,Y)");
      r.ShowEm->trigger();
    });
    a.window().menus().DSChoice[0]->trigger();
    QVERIFY(second_hidden);
    QCOMPARE(the_editor_state().EditShowXY, int16_t(-1));
  }

  void the_printer_menu_is_the_program_s_one_choice() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    tolv::desktop::set_printer_source([] { return tolv::desktop::PrinterSet{{"Alpha", "Beta"}, "Beta"}; });
    m.PrintersPresent = -1;
    m.DefaultPrinterName = QStringLiteral("Beta");
    QTemporaryDir pdf_dir;
    QStringList printed_on;
    set_system_printer_factory([&](const QString& name) {
      printed_on << name;
      auto printer = std::make_unique<QPrinter>();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf_dir.filePath(QStringLiteral("edit.pdf")));
      return printer;
    });
    DialogScript script;
    int first_checked = 0;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      first_checked = r.current_printer();
      r.printer_items()[0]->trigger();
      r.PrnPlot->trigger();
    });
    script.install();
    a.window().menus().DSChoice[0]->trigger();
    set_system_printer_factory({});
    tolv::desktop::set_printer_source({});
    QCOMPARE(first_checked, 2);
    QCOMPARE(m.DefaultPrinterName, QStringLiteral("Alpha"));
    QCOMPARE(printed_on, QStringList{"Alpha"});
    QVERIFY(QFileInfo(pdf_dir.filePath(QStringLiteral("edit.pdf"))).size() > 0);
  }

  // A run of 20 points taken off the start of scan 1, then a fit: the
  // engine fits 20 points fewer.
  void a_run_taken_out_and_fitted_again() {
    LoadedAnalysis a(three_scans());
    Module1& m = a.m();
    const int all = m.NumPoints;
    DialogScript script;
    script.on("Reedit", [&](QDialog& d) {
      Reedit& r = *editor_of(d);
      click_at_xi_of(r, Reedit::RemoveRun, 20, Qt::LeftButton);
      r.tool_button(7)->trigger();
    });
    script.on("setunits", [](QDialog& d) { static_cast<setunits&>(d).ok_button()->click(); });
    script.on("NewSCFac", [](QDialog& d) { static_cast<NewSCFac&>(d).ok_button()->click(); });
    script.on("Errstats", [](QDialog& d) { static_cast<Errstats&>(d).ok_button()->click(); });
    script.install();
    MessageLog messages;
    messages.install();
    a.window().menus().DSChoice[0]->trigger();
    a.window().SelectTheUsual_Click();
    FitIt_Click(a.context());
    QVERIFY(messages.shown.empty());
    const QStringList out = a.output_lines();
    QCOMPARE(last_npts(out), all - 20);
    QVERIFY(a.window().menus().fit_plots_enabled());
  }
};

TOLV_TEST_MAIN(PointEditorTest)
#include "point_editor_test.moc"
