// The plot window with plot files of its own making: the single way in
// (show_engine_plot) with stale, missing and fresh files, kept and
// discarded plots and "S&avePlot", zoom by mouse drags, the read-out, the
// styles, printing to a PDF printer, the clipboard and a bitmap file.
#include <sys/stat.h>

#include <memory>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QtTest>

#include "front_test_main.h"

#include "common/data_store.h"
#include "common/print_job.h"
#include "front_test_support.h"
#include "plots/curve_style.h"
#include "plots/discard_mode.h"
#include "picture/picture_output.h"
#include "picture/plot_canvas.h"
#include "common/printer_choice.h"
#include "plots/plot_display.h"
#include "plots/plot_file_reader.h"
#include "plots/plot_state.h"
#include "plots/plot_tables.h"
#include "plots/plot_window.h"
#include "app/settings.h"
#include "support/file_size_limit.h"
#include "support/hang_guard.h"

using namespace tolv;
using namespace tolv::front;

namespace {

// Adds blanks on the right up to N characters and never cuts: for a longer text the difference is
// negative, the maximum makes it 0 and the text comes back whole. A 7-character text padded to 10
// gets 3 blanks.
QByteArray padded(const QByteArray& s, int n) { return s + QByteArray(std::max<qsizetype>(0, n - s.size()), ' '); }

// One record of a plot file. A positive code is the number of the data set and selects the curve
// colour; the negative codes in grid_plot() belong to the two ends of the line.
struct P {
  float x;
  float y;
  int code;
};

// A plot file as the engine writes it.
QByteArray plot_text(const QList<P>& points, bool discard, const QByteArray& title = "Outfile: run.log") {
  // The discard mark has to land in column 81: one leading blank, 79 columns of title, then the
  // "!". A kept plot's title is written without padding.
  QByteArray out = (discard ? " " + padded(title, 79) + "!" : " " + title) + "\r\n";
  out += " " + padded("CONC vs XI (R^2/2) : All Data Sets", 79) + "12:00:00 ON 01/02/2026\r\n";
  out += " XI = R^2/2 (cm^2)\r\n CONC\r\n";
  // The count record is right-justified in 16 columns, so 11 points give 14 blanks and "11". An
  // empty list still writes a count of 0, which makes a readable file without data.
  out += QByteArray::number(points.size()).rightJustified(16) + "\r\n";
  for (const P& p : points)
    out += "  " + QByteArray::number(p.x) + " " + QByteArray::number(p.y) + " 0.0 " + QByteArray::number(p.code) + "\r\n";
  return out;
}

// A file that cannot be opened gives the same empty array as an empty file, so comparing with a
// text that is not empty also proves that the file exists.
QByteArray contents_of(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Nine data points of two sets on a grid, and a line.
QList<P> grid_plot() {
  // X equals Y in each record, so the points inside a zoom box can be counted from its corners.
  // Points 1 to 3 belong to set 1 and 4 to 9 to set 2. With the two line ends this makes 11
  // records.
  return {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 2}, {5, 5, 2}, {6, 6, 2}, {7, 7, 2}, {8, 8, 2},
          {9, 9, 2}, {1, 1, -58}, {9, 9, -57}};
}

// Puts the shared store, plot state and plot tables into a known condition on top of a fresh
// program, and takes the window down again. The destructor's body runs before program_ is
// destroyed, so the window is unloaded while the program's surroundings still exist.
class PlotProgram {
 public:
  // The default printer is the second of the two, which the printer tests rely on: it is number 2
  // in the window's count.
  explicit PlotProgram(desktop::PrinterSet printers = {{"Office Laser", "Lab Printer"}, "Lab Printer"})
      : program_(printers) {
    Module1& m = the_store();
    InitPlotColors();
    m.ProgramTitle = fixed_text(QStringLiteral("Tolvane V1.08"), 16);
    // The slash belongs to the value, because file names are appended directly. Tests that compare
    // the current folder with WorkDir add one for the same reason.
    m.WorkDir = program_.work_dir() + u'/';
    PlotState& plot = the_plot_state();
    // The configured name is in lower case while plot() writes PLOT.DAT, so each plot shown also
    // checks that the engine's file is found despite the difference in case.
    plot.PlotFileName = m.WorkDir + "plot.dat";
    plot.PlotTempFile = m.WorkDir + "~curvna~.tmp";
    plot.PlotShowXY = -1;
    m.PrintersPresent = -1;
    m.DefaultPrinterName = printers.default_name;
    // The tables are shared by the whole process; without this a test could see the plot of the
    // one before it.
    reset_plot_tables();
    // Kept plots are the starting point. A test of discarded plots sends -1 itself before it
    // plots.
    send_discard_plot_files(0);
  }
  ~PlotProgram() {
    unload_plot_window();
    // The factories set by tests capture local variables by reference, so one left in place would
    // refer to dead objects in the next test.
    set_system_printer_factory({});
    forget_discard_plot_files_sent();
  }
  QString file(const QString& name) const { return program_.work_file(name); }
  test::DialogAnswers& answers() { return program_.answers(); }

  // show_engine_plot with an "engine" that writes TEXT under the engine's name.
  bool plot(const QByteArray& text) {
    // The callback's true means that the engine call succeeded; the result of show_engine_plot()
    // tells whether a plot was shown. The file has to be written inside the callback, since one
    // present beforehand counts as stale and is removed.
    return show_engine_plot([&] {
      test::write_text(file("PLOT.DAT"), text);
      return true;
    });
  }
  // Dereferences without a check, so it may be called only once a plot has been shown.
  Plotit& window() { return *plot_window_if_loaded(); }

 private:
  test::FreshProgram program_;
};

// Goes from data values to plot coordinates by the axes and from there to pixels by the scale. The
// result holds for the current drawing only: after a zoom or a new plot the same values lie
// elsewhere.
QPoint pixel_of(Plotit& w, double x, double y) {
  return w.scale().to_pixels(w.axes().plot_x(x), w.axes().plot_y(y)).toPoint();
}

// Both corners are data values. The end point is converted once more before the release is sent,
// so the zoom that the release may cause cannot shift it.
void drag(Plotit& w, QPointF from, QPointF to) {
  QTest::mousePress(w.canvas(), Qt::LeftButton, {}, pixel_of(w, from.x(), from.y()));
  QTest::mouseMove(w.canvas(), pixel_of(w, to.x(), to.y()));
  QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, pixel_of(w, to.x(), to.y()));
}

}  // namespace

// Each test builds a PlotProgram, lets a small lambda play the engine and looks at the window, the
// shared state and the files left in the work folder. File dialogs take the queued answers in
// order, and with none left they count as cancelled. Messages accumulate until answers().clear(),
// which is why some tests clear them between steps.
class PlotWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void no_fresh_plot_file_shows_nothing();
  void a_kept_plot_is_shown_and_numbered();
  void a_discarded_plot_waits_for_saveplot();
  void saveplot_refuses_the_program_s_own_names();
  void saveplot_and_bitmap_refuse_names_they_may_not_write_data();
  void saveplot_and_bitmap_refuse_names_they_may_not_write();
  void saveplot_and_bitmap_keep_the_old_file_on_a_full_disk_data();
  void saveplot_and_bitmap_keep_the_old_file_on_a_full_disk();
  void an_unreadable_plot_file_leaves_the_waiting_plot();
  void a_fifo_as_plot_file_is_refused_at_once();
  void plot_without_points_is_reported_and_blank();
  void equal_values_warn_once_per_drawing();
  void a_plot_read_while_minimised_shows_when_restored();
  void zoom_by_dragging_data();
  void zoom_by_dragging();
  void release_without_a_press_does_not_zoom();
  void read_out_follows_the_mouse_while_shown();
  void styles_redraw_and_name_the_other_choice();
  void print_fits_the_page_of_a_pdf_printer();
  void without_a_system_printer_the_plot_prints_into_a_pdf_file();
  void clipboard_and_bitmap_hold_the_picture();
  void printer_choice_moves_the_check_mark();
  void the_user_cannot_close_it();
};

void PlotWindowTest::no_fresh_plot_file_shows_nothing() {
  PlotProgram p;
  // A stale plot file from before is removed first and never shown.
  test::write_text(p.file("plot.dat"), plot_text(grid_plot(), false, "stale"));
  QVERIFY(!show_engine_plot([] { return true; }));
  // The window is made when there is a plot to show, not before, so a failed first plot must leave
  // no empty window behind.
  QVERIFY(!plot_window_if_loaded());
  QVERIFY(!QFile::exists(p.file("plot.dat")));
  QCOMPARE(p.answers().messages().back().text, kNoPlotMade.text);
  QCOMPARE(p.answers().messages().back().title, QStringLiteral("Plot Error"));

  // A plot shown, then an engine call that reports a failure: the window,
  // its tables and the waiting temporary file stay as they were.
  send_discard_plot_files(-1);
  QVERIFY(p.plot(plot_text(grid_plot(), true, "first")));
  QCOMPARE(the_plot_tables().PlotTitle, QStringLiteral("first"));
  p.answers().clear();
  QVERIFY(!show_engine_plot(
      [&] {
        // A file is there, but the engine reports failure. The report decides: the file must not
        // be read, however complete it looks.
        test::write_text(p.file("PLOT.DAT"), plot_text(grid_plot(), true, "half-written"));
        return false;
      },
      kPlotCancelled));
  // The message passed as second argument replaces the default one, kNoPlotMade, which the first
  // call above gave.
  QCOMPARE(p.answers().message_texts(), QStringList{"Plotting Error!  Plot Cancelled!"});
  QCOMPARE(the_plot_tables().PlotTitle, QStringLiteral("first"));
  QVERIFY(p.window().SavePlotNow->isVisible());
  QVERIFY(QFile::exists(p.file("~curvna~.tmp")));
}

void PlotWindowTest::a_kept_plot_is_shown_and_numbered() {
  PlotProgram p;
  // Numbering goes on from the number found and does not fill gaps: with plot_004 present the next
  // plot is plot_005, although 000 to 003 are free.
  test::write_text(p.file("plot_004.dat"), "older");
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  QVERIFY(w.isVisible());
  QCOMPARE(the_plot_state().PlotitLoaded, int16_t(-1));
  QCOMPARE(w.windowTitle(), plot_window_caption(the_store().ProgramTitle, the_plot_state().PlotFileName));
  QCOMPARE(the_plot_tables().PlotNumPoints, 11);
  QVERIFY(QFile::exists(p.file("plot_005.dat")));
  // The engine's file has become the numbered one. If it stayed, the next engine call would find a
  // stale file under that name.
  QVERIFY(!QFile::exists(p.file("PLOT.DAT")));
  QCOMPARE(w.OutFileLbl->text(), p.file("plot_005.dat"));
  QVERIFY(!w.SavePlotNow->isVisible());
  QVERIFY(!w.Zoomout->isEnabled());
  QVERIFY(p.answers().messages().empty());
  // The next one follows; a "!" in column 81 of a kept plot's title does not
  // send it to the temporary file.
  QVERIFY(p.plot(plot_text(grid_plot(), true)));
  QVERIFY(QFile::exists(p.file("plot_006.dat")));
  QVERIFY(!QFile::exists(p.file("~curvna~.tmp")));
}

void PlotWindowTest::a_discarded_plot_waits_for_saveplot() {
  PlotProgram p;
  send_discard_plot_files(-1);
  QVERIFY(p.plot(plot_text(grid_plot(), true, "one")));
  Plotit& w = p.window();
  QVERIFY(w.SavePlotNow->isVisible() && w.SavePlotNow->isEnabled());
  QCOMPARE(w.OutFileLbl->text(), QStringLiteral("Plot File To Be Deleted"));
  // Saved once: the copy is where the user wanted it, the temporary file gone.
  p.answers().answer_file(p.file("kept"));
  w.SavePlotNow->trigger();
  // The answer "kept" had no extension, so ".dat" was added. The title and its "!" are saved as
  // the engine wrote them, hence the same size.
  QCOMPARE(QFileInfo(p.file("kept.dat")).size(), plot_text(grid_plot(), true, "one").size());
  QVERIFY(!QFile::exists(p.file("~curvna~.tmp")));
  QVERIFY(!w.SavePlotNow->isVisible());
  QCOMPARE(w.OutFileLbl->text(), QStringLiteral(" "));
  // Whatever folder the dialog visited, the current one must be the work folder again afterwards.
  QCOMPARE(QDir::currentPath() + u'/', the_store().WorkDir);

  // A kept plot after a discarded one: the waiting copy goes with the item.
  QVERIFY(p.plot(plot_text(grid_plot(), true, "two")));
  QVERIFY(w.SavePlotNow->isVisible());
  // The choice changes while plot "two" still waits. The copy goes when the next kept plot is
  // shown.
  send_discard_plot_files(0);
  QVERIFY(p.plot(plot_text(grid_plot(), false, "three")));
  QVERIFY(!w.SavePlotNow->isVisible());
  QVERIFY(!QFile::exists(p.file("~curvna~.tmp")));
}

void PlotWindowTest::saveplot_refuses_the_program_s_own_names() {
  PlotProgram p;
  send_discard_plot_files(-1);
  QVERIFY(p.plot(plot_text(grid_plot(), true)));
  Plotit& w = p.window();
  // These are the temporary file that holds the waiting plot and the name the engine writes under.
  // Saving onto the first would hit the source of the copy, and onto the second a file that the
  // next plot removes.
  for (const QString& own : {p.file("~curvna~.tmp"), p.file("PLOT.DAT")}) {
    p.answers().clear();
    p.answers().answer_file(own);
    w.SavePlotNow->trigger();
    // One answer was queued, so the dialog that returns after the refusal is cancelled. Exactly
    // one message shows that this cancel adds none.
    QCOMPARE(p.answers().messages().size(), std::size_t(1));
    QCOMPARE(p.answers().messages().front().title, QStringLiteral("Save Plot Error"));
    QVERIFY(w.SavePlotNow->isVisible());
    QVERIFY(QFile::exists(p.file("~curvna~.tmp")));
  }
  QVERIFY(!QFile::exists(p.file("PLOT.DAT")));
  // Cancelling ends silently.
  p.answers().clear();
  w.SavePlotNow->trigger();
  QVERIFY(p.answers().messages().empty());
  QVERIFY(w.SavePlotNow->isVisible());
}

// A scan in use, a FIFO (opening it to write would wait for a reader) and a
// folder: each is refused by what it is, the dialog comes back, and the plot
// still waits for a name.
void PlotWindowTest::saveplot_and_bitmap_refuse_names_they_may_not_write_data() {
  QTest::addColumn<bool>("bitmap");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("refusal");
  // Two commands times three kinds of target give six rows. The scan's refusal is the whole
  // message, while the other two are the part that follows the file name, which is known only
  // inside the test.
  for (bool bitmap : {false, true}) {
    const char* command = bitmap ? "bitmap" : "S&avePlot";
    QTest::addRow("%s onto a loaded scan", command)
        << bitmap << "scan" << "CANNOT Overwrite a Loaded Data File!\n\rPlease Use Another Name.";
    QTest::addRow("%s onto a FIFO", command)
        << bitmap << "fifo" << "\n\rIt is a named pipe (FIFO), not a file.\n\rPlease Use Another Name.";
    QTest::addRow("%s onto a folder", command)
        << bitmap << "folder" << "\n\rIt is a folder, not a file.\n\rPlease Use Another Name.";
  }
}

void PlotWindowTest::saveplot_and_bitmap_refuse_names_they_may_not_write() {
  QFETCH(bool, bitmap);
  QFETCH(QString, kind);
  QFETCH(QString, refusal);
  PlotProgram p;
  Module1& m = the_store();
  const QString scan = p.file("monomer_dimer_20k.dat");
  test::write_text(scan, "21.5 0.25\n21.6 0.26\n");
  m.FileNames(0) = scan;
  // With a count of 1 the first file name counts as a loaded data file. The name alone would not
  // make the scan one in use.
  m.NumDataSets = 1;
  QString name = scan;
  if (kind == "fifo") {
    name = p.file("pipe.dat");
    QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0666), 0);
  } else if (kind == "folder") {
    name = p.file("folder.dat");
    QVERIFY(QDir(p.file(".")).mkdir("folder.dat"));
  }
  send_discard_plot_files(-1);
  QVERIFY(p.plot(plot_text(grid_plot(), true)));
  Plotit& w = p.window();
  p.answers().answer_file(name);  // then a cancel
  {
    // The guard covers just the trigger, the step that would block for ever if the FIFO were
    // opened for writing.
    test::HangGuard guard(20);
    (bitmap ? w.SaveBMP : w.SavePlotNow)->trigger();
  }
  QCOMPARE(p.answers().message_texts(), QStringList{kind == "scan" ? refusal : name + refusal});
  QCOMPARE(p.answers().messages()[0].title, bitmap ? QStringLiteral("File Error") : QStringLiteral("Save Plot Error"));
  // The first dialog got the refused name and the second was cancelled, so a refusal leads back to
  // the question instead of ending the command.
  QCOMPARE(p.answers().file_dialogs().size(), std::size_t(2));
  QCOMPARE(contents_of(scan), QByteArray("21.5 0.25\n21.6 0.26\n"));
  QVERIFY(w.SavePlotNow->isVisible());
  QVERIFY(QFile::exists(p.file("~curvna~.tmp")));
  QCOMPARE(w.OutFileLbl->text(), QStringLiteral("Plot File To Be Deleted"));
  // The store outlives this test, so the loaded file is taken out of it again.
  m.NumDataSets = 0;
}

void PlotWindowTest::saveplot_and_bitmap_keep_the_old_file_on_a_full_disk_data() {
  QTest::addColumn<bool>("bitmap");
  QTest::newRow("S&avePlot") << false;
  QTest::newRow("bitmap") << true;
}

void PlotWindowTest::saveplot_and_bitmap_keep_the_old_file_on_a_full_disk() {
  QFETCH(bool, bitmap);
  PlotProgram p;
  send_discard_plot_files(-1);
  QVERIFY(p.plot(plot_text(grid_plot(), true)));
  Plotit& w = p.window();
  const QString kept = p.file(bitmap ? "kept.bmp" : "kept.dat");
  test::write_text(kept, "old\n");
  // Hidden files are listed too, so that a partly written helper file left in the folder would
  // show up. The list is taken after the plot and the old file exist and before the save.
  const QStringList before = QDir(p.file(".")).entryList(QDir::Files | QDir::Hidden);
  p.answers().answer_file(kept);
  {
    // The limit ends with the inner block, before the files are examined. The old file's 4 bytes
    // were written before it began.
    test::FileSizeLimit full(16);  // less than either file holds
    (bitmap ? w.SaveBMP : w.SavePlotNow)->trigger();
  }
  QCOMPARE(contents_of(kept), QByteArray("old\n"));
  QCOMPARE(QDir(p.file(".")).entryList(QDir::Files | QDir::Hidden), before);
  QCOMPARE(p.answers().messages().size(), std::size_t(1));
  QCOMPARE(p.answers().messages()[0].title, bitmap ? QStringLiteral("File Error") : QStringLiteral("Save Plot Error"));
  // The text must contain the target's full name and the system's reason; what precedes them is
  // left open.
  QVERIFY2(p.answers().messages()[0].text.contains(kept + "\n\rWriting it failed: File too large."),
           qPrintable(p.answers().messages()[0].text));
  // Nothing says the plot was saved: it still waits, and so does its item.
  QVERIFY(w.SavePlotNow->isVisible());
  QVERIFY(QFile::exists(p.file("~curvna~.tmp")));
  QCOMPARE(w.OutFileLbl->text(), QStringLiteral("Plot File To Be Deleted"));
}

void PlotWindowTest::an_unreadable_plot_file_leaves_the_waiting_plot() {
  PlotProgram p;
  send_discard_plot_files(-1);
  const QByteArray first = plot_text(grid_plot(), true, "first");
  QVERIFY(p.plot(first));
  p.answers().clear();
  // A plot file that ends before its count record: reported, and the plot
  // that waits for "S&avePlot" is neither replaced nor dropped.
  QVERIFY(!p.plot(" broken\r\n subtitle\r\n x\r\n"));
  QCOMPARE(p.answers().messages().size(), std::size_t(1));
  QVERIFY(p.answers().messages().front().text.startsWith(QStringLiteral("The Plot File Could Not Be Read!")));
  QCOMPARE(the_plot_tables().PlotTitle, QStringLiteral("first"));
  // The bytes are compared, not just the presence of the file: a copy made before the new file was
  // checked would have overwritten the waiting plot.
  QCOMPARE(contents_of(p.file("~curvna~.tmp")), first);
  QVERIFY(p.window().SavePlotNow->isVisible());
  QCOMPARE(p.window().OutFileLbl->text(), QStringLiteral("Plot File To Be Deleted"));
  // Kept plots likewise: no numbered copy of a file that was not shown.
  send_discard_plot_files(0);
  QVERIFY(!p.plot(" broken\r\n"));
  // No numbered plot exists yet, so 000 is the number a wrongly kept file would have received.
  QVERIFY(!QFile::exists(p.file("plot_000.dat")));
  // A kept plot that is shown removes the waiting copy, as an earlier test checks. One that could
  // not be read must not.
  QCOMPARE(contents_of(p.file("~curvna~.tmp")), first);
}

void PlotWindowTest::a_fifo_as_plot_file_is_refused_at_once() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false, "first")));
  p.answers().clear();
  // Opening a FIFO for reading would wait for a writer that never comes.
  QVERIFY(!show_engine_plot([&] { return ::mkfifo(QFile::encodeName(p.file("PLOT.DAT")).constData(), 0600) == 0; }));
  QCOMPARE(p.answers().message_texts(),
           QStringList{"The Plot File Could Not Be Opened!\n\r" + the_plot_state().PlotFileName});
  QCOMPARE(the_plot_tables().PlotTitle, QStringLiteral("first"));
  // The first plot took number 000, so 001 is the name the refused one would have had.
  QVERIFY(!QFile::exists(p.file("plot_001.dat")));
}

void PlotWindowTest::plot_without_points_is_reported_and_blank() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  // A file without points is still a success: the result is true, unlike that of an unreadable
  // file, and the window goes blank instead of keeping the earlier plot.
  QVERIFY(p.plot(plot_text({}, false)));
  QCOMPARE(p.answers().message_texts(),
           QStringList{"The Current File Contained No Data!\n\r" + the_plot_state().PlotFileName});
  QCOMPARE(the_plot_tables().PlotLoaded, int16_t(0));
  QCOMPARE(p.window().windowTitle(), the_store().ProgramTitle);
  const QImage& image = p.window().picture();
  QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::white));
  // The file is kept all the same; zooming is ignored.
  QVERIFY(QFile::exists(p.file("plot_001.dat")));
  drag(p.window(), {2, 2}, {5, 5});
  QVERIFY(!p.window().Zoomout->isEnabled());
}

void PlotWindowTest::equal_values_warn_once_per_drawing() {
  PlotProgram p;
  // All three Y values are 3, so the Y range has no width and nothing to scale by until the
  // drawing widens it.
  QVERIFY(p.plot(plot_text({{1, 3, 1}, {2, 3, 1}, {3, 3, 1}}, false)));
  QCOMPARE(p.answers().message_texts(), QStringList{"WARNING:  All Y values are identical."});
  // Painting the window shows the picture without asking anything.
  p.window().canvas()->repaint();
  p.window().hide();
  p.window().show();
  QCoreApplication::processEvents();
  QCOMPARE(p.answers().messages().size(), std::size_t(1));
  // The widened range stays: the next drawing does not warn again.
  p.window().Form_Paint();
  QCOMPARE(p.answers().messages().size(), std::size_t(1));
}

void PlotWindowTest::a_plot_read_while_minimised_shows_when_restored() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  // Filled symbols make the pixel at a point's centre take the curve's colour, which the last
  // check needs.
  w.UseFilled->trigger();
  w.setWindowState(Qt::WindowMinimized);
  // The next plot arrives while the window is minimised: nothing is drawn
  // then, so the window draws it when it is restored, never the plot before.
  const QList<P> next{{100, 10, 3}, {200, 20, 3}, {300, 30, 3}};
  QVERIFY(p.plot(plot_text(next, false)));
  w.setWindowState(Qt::WindowNoState);
  QCoreApplication::processEvents();
  // The plot before ran from 1 to 9, so axes that reach from 100 to 300 can only come from the new
  // one.
  QVERIFY(w.axes().AxisXMin <= 100 && w.axes().AxisXMax >= 300);
  // Takes the one middle point, (200, 20), which lies away from the ends of the range. Its code 3
  // selects the expected colour.
  for (const P& pt : next.mid(1, 1))
    QCOMPARE(QColor(w.picture().pixel(pixel_of(w, pt.x, pt.y))), curve_color(3));
}

void PlotWindowTest::zoom_by_dragging_data() {
  QTest::addColumn<QPointF>("from");
  QTest::addColumn<QPointF>("to");
  QTest::addColumn<QString>("message");  // empty: zoomed
  // The point (2, 2) lies within the box's X range of 1.2 to 2.8, but its Y is below 5.5. A test
  // of X alone would wrongly find it.
  QTest::newRow("no point in the box") << QPointF(1.2, 5.5) << QPointF(2.8, 8.5)
                                       << "There Were No Data Within the Zoom-In Box!";
  // Only (5, 5) lies between 4.5 and 5.5. A single point has no range to build axes from, so this
  // zoom is refused.
  QTest::newRow("one point") << QPointF(4.5, 4.5) << QPointF(5.5, 5.5) << "You CANNOT Zoom Around a Single Point!";
  // The corners come in falling order and have to be sorted first. The box then runs from 3.5 to
  // 6.5 and holds the points 4, 5 and 6.
  QTest::newRow("two or more, dragged up and left") << QPointF(6.5, 6.5) << QPointF(3.5, 3.5) << "";
  QTest::newRow("reaching beyond the axis") << QPointF(0.6, 0.6) << QPointF(3.5, 3.5) << "";
}

void PlotWindowTest::zoom_by_dragging() {
  QFETCH(QPointF, from);
  QFETCH(QPointF, to);
  QFETCH(QString, message);
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  // A copy and not a reference, because the zoom changes the window's axes and the old limits are
  // needed afterwards.
  const PlotAxes before = w.axes();
  drag(w, from, to);
  QVERIFY(!w.dragging());
  if (!message.isEmpty()) {
    QCOMPARE(p.answers().message_texts(), QStringList{message});
    QCOMPARE(p.answers().messages().front().title, QStringLiteral("Error in Zooming"));
    QVERIFY(!w.Zoomout->isEnabled());
    QCOMPARE(w.axes().AxisXMin, before.AxisXMin);
    QCOMPARE(w.axes().AxisXMax, before.AxisXMax);
    return;
  }
  QVERIFY(p.answers().messages().empty());
  QVERIFY(w.Zoomout->isEnabled());
  const PlotTables& t = the_plot_tables();
  QVERIFY(t.PlotXMin < t.PlotXMax && t.PlotYMin < t.PlotYMax);
  QVERIFY(w.axes().AxisXMax - w.axes().AxisXMin < before.AxisXMax - before.AxisXMin);
  // A box beyond the axis starts 1 % of the axis range inside it.
  if (from.x() < before.AxisXMin)
    QCOMPARE(t.PlotXMin, before.AxisXMin + 0.01f * (before.AxisXMax - before.AxisXMin));
  // Zooming out must bring back the limits of the whole plot, not merely wider ones, and switch
  // its own item off.
  w.Zoomout->trigger();
  QVERIFY(!w.Zoomout->isEnabled());
  QCOMPARE(w.axes().AxisXMin, before.AxisXMin);
  QCOMPARE(w.axes().AxisYMax, before.AxisYMax);
}

void PlotWindowTest::release_without_a_press_does_not_zoom() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  // The button was never pressed on the canvas, so there is no start corner. The release must not
  // take one left over or the last mouse position.
  QTest::mouseMove(w.canvas(), pixel_of(w, 2, 2));
  QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, pixel_of(w, 8, 8));
  QVERIFY(!w.Zoomout->isEnabled());
  // A drag that ends where it started, or with a modifier held, does nothing.
  drag(w, {5, 5}, {5, 5});
  QTest::mousePress(w.canvas(), Qt::LeftButton, Qt::ShiftModifier, pixel_of(w, 2, 2));
  QTest::mouseRelease(w.canvas(), Qt::LeftButton, Qt::ShiftModifier, pixel_of(w, 8, 8));
  QVERIFY(!w.Zoomout->isEnabled());
  QVERIFY(p.answers().messages().empty());
}

void PlotWindowTest::read_out_follows_the_mouse_while_shown() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  // X and Y differ on purpose, so that swapped coordinates would be noticed.
  const QPoint at = pixel_of(w, 5, 2.5);
  QTest::mouseMove(w.canvas(), at);
  // The pixel was rounded to whole numbers and no longer stands for exactly (5, 2.5). The expected
  // text is therefore worked out backwards from the pixel, the way the mouse position is.
  const QPointF plot = w.scale().to_plot(QPointF(at));
  const QString expected = QString::asprintf(" X= %.4E, Y= %.3E", w.axes().data_x(plot.x()), w.axes().data_y(plot.y()));
  QCOMPARE(w.XYLabel->text(), expected);
  w.ShowEm->trigger();
  QCOMPARE(w.ShowEm->text(), QStringLiteral("&Show (X,Y)"));
  QVERIFY(!w.XYCoords->isVisible());
  QTest::mouseMove(w.canvas(), pixel_of(w, 8, 8));
  // While the read-out is hidden the label keeps its old text, which shows that mouse moves are
  // not followed then.
  QCOMPARE(w.XYLabel->text(), expected);
  w.ShowEm->trigger();
  QCOMPARE(w.ShowEm->text(), QStringLiteral("&Hide (X,Y)"));
  QTest::mouseMove(w.canvas(), pixel_of(w, 8, 8));
  QVERIFY(w.XYLabel->text() != expected);
}

void PlotWindowTest::styles_redraw_and_name_the_other_choice() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  int legend_refreshes = 0;
  QObject::connect(&w, &Plotit::curve_style_changed, [&] { ++legend_refreshes; });
  // The line from (1, 1) to (9, 9), one pixel wide, near (1.5, 1.5).
  auto line_pixel = [&] {
    // Rounding may put the computed pixel beside a line one pixel wide, so the 3 by 3
    // neighbourhood is searched. At 1.5 the spot lies between the points 1 and 2. White is
    // returned whenever no black is found.
    const QPoint at = pixel_of(w, 1.5, 1.5);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (QColor(w.picture().pixel(at + QPoint(dx, dy))) == QColor(Qt::black)) return QColor(Qt::black);
    return QColor(Qt::white);
  };
  QCOMPARE(line_pixel(), QColor(Qt::black));
  w.Nolines->trigger();
  QVERIFY(w.Nolines->isChecked());
  QCOMPARE(line_pixel(), QColor(Qt::white));
  // Hiding the lines does not alter the curve symbols, so the signal that refreshes the legend
  // must not be sent.
  QCOMPARE(legend_refreshes, 0);

  w.LargePoints->trigger();
  QCOMPARE(w.LargePoints->text(), QStringLiteral("Large Symbols"));
  // The symbols are now at half scale, and the item offers the large ones again.
  QCOMPARE(the_curve_style().SymbolScale, 0.5f);
  w.UseFilled->trigger();
  QVERIFY(w.UseFilled->isChecked());
  // The lines are still switched off here, so the black line through (5, 5) cannot cover the
  // filled symbol. That point belongs to set 2.
  QCOMPARE(QColor(w.picture().pixel(pixel_of(w, 5, 5))), curve_color(2));
  w.Col_Sym->trigger();
  QCOMPARE(w.Col_Sym->text(), QStringLiteral("Cycle Colors 1st"));
  QCOMPARE(the_curve_style().ColorsFirst, int16_t(0));
  // One signal each for the symbol size, the filling and the colour order.
  QCOMPARE(legend_refreshes, 3);
}

void PlotWindowTest::print_fits_the_page_of_a_pdf_printer() {
  // A wide picture on a tall page fills the width; 0.8 of it, centred.
  QCOMPARE(fitted_picture_rect({800, 600}, {1000, 1400}), QRect(100, 400, 800, 600));
  // Here the height limits: 1000 / 800 is 1.25, times 0.8 gives 1, so the picture stays 600 by
  // 800. Centring leaves 200 at the left and 100 at the top.
  QCOMPARE(fitted_picture_rect({600, 800}, {1000, 1000}), QRect(200, 100, 600, 800));

  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  const QString pdf = p.file("plot.pdf");
  QString asked_for;
  // The factory stands in for the system's printers: it notes the name it was asked for and
  // returns a printer that writes a PDF file.
  set_system_printer_factory([&](const QString& name) {
    asked_for = name;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    return printer;
  });
  w.PrnPlot->trigger();
  QCOMPARE(asked_for, QStringLiteral("Lab Printer"));
  QVERIFY(QFileInfo(pdf).size() > 0);
  QVERIFY(p.answers().messages().empty());

  // A picture wider than high goes on a landscape page.
  QPrinter direct(QPrinter::HighResolution);
  direct.setOutputFormat(QPrinter::PdfFormat);
  direct.setOutputFileName(p.file("direct.pdf"));
  // The landscape check below holds only for a picture wider than high, so that condition is made
  // sure of first.
  QVERIFY(w.picture().width() > w.picture().height());
  QVERIFY(w.print_on(direct));
  QCOMPARE(direct.pageLayout().orientation(), QPageLayout::Landscape);

  // A printer that cannot start is reported.
  set_system_printer_factory([&](const QString&) {
    // The folder does not exist, so the printer object can be made but printing on it cannot
    // start.
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(p.file("no/such/folder/x.pdf"));
    return printer;
  });
  w.PrnPlot->trigger();
  QCOMPARE(p.answers().message_texts(), QStringList{"The Plot Could Not Be Printed On Lab Printer"});
}

void PlotWindowTest::without_a_system_printer_the_plot_prints_into_a_pdf_file() {
  // The empty printer set gains one entry that prints into a file. Choosing it makes PrnPlot ask
  // for a file name.
  PlotProgram p(desktop::with_pdf_printer({}));
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  QVERIFY(w.Dummy1->menuAction()->isEnabled());
  QCOMPARE(w.printer_items().size(), std::size_t(1));
  QCOMPARE(w.printer_items()[0]->text(), QStringLiteral("Print to PDF File"));
  QVERIFY(w.printer_items()[0]->isChecked());

  const QString pdf = p.file("plot.pdf");
  p.answers().answer_file(pdf);
  w.PrnPlot->trigger();
  QVERIFY2(p.answers().messages().empty(), qPrintable(p.answers().message_texts().join('\n')));
  QCOMPARE(test::pdf_page_count(pdf), 1);
  QCOMPARE(p.answers().file_dialogs().at(0).title, QStringLiteral("Print to PDF File"));

  // A file that cannot be made is reported, naming it and why.
  const QString nowhere = p.file("gone/plot.pdf");
  p.answers().answer_file(nowhere);
  w.PrnPlot->trigger();
  QCOMPARE(p.answers().message_texts(),
           QStringList{"The Plot Could Not Be Printed To\n\r" + nowhere + "\n\rNo such file or directory"});

  // A cancelled dialog prints nothing and says nothing.
  p.answers().clear();
  w.PrnPlot->trigger();
  // The log of dialogs was cleared as well, so the count of one belongs to this cancelled dialog
  // alone.
  QCOMPARE(p.answers().file_dialogs().size(), std::size_t(1));
  QVERIFY(p.answers().messages().empty());
}

void PlotWindowTest::clipboard_and_bitmap_hold_the_picture() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  // The rubber band lies over the picture, never in it.
  QTest::mousePress(w.canvas(), Qt::LeftButton, {}, pixel_of(w, 2, 2));
  QTest::mouseMove(w.canvas(), pixel_of(w, 8, 8));
  // Image comparison also sees the pixel format, and the clipboard and the bitmap reader may
  // deliver another one. All the pictures are therefore converted to the same format.
  const QImage picture = w.picture().convertToFormat(QImage::Format_RGB32);
  // The drag has to be still going on, or the comparisons below would say nothing about the rubber
  // band.
  QVERIFY(w.dragging());
  w.ClipPrn->trigger();
  QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
  p.answers().answer_file(p.file("copy"));
  w.SaveBMP->trigger();
  QImage read(p.file("copy.bmp"));
  QVERIFY(!read.isNull());
  QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture);
  QCOMPARE(p.answers().file_dialogs().back().filter, QStringLiteral("Bitmap | *.bmp"));
  QVERIFY(p.answers().file_dialogs().back().confirm_overwrite);
  // A file that cannot be written is reported.
  p.answers().answer_file(p.file("no/such/folder/copy.bmp"));
  w.SaveBMP->trigger();
  QCOMPARE(p.answers().messages().size(), std::size_t(1));
  QCOMPARE(QDir::currentPath() + u'/', the_store().WorkDir);
  // Ends the drag begun above, so that no button stays pressed when the window is unloaded.
  QTest::mouseRelease(w.canvas(), Qt::LeftButton, {}, pixel_of(w, 8, 8));
}

void PlotWindowTest::printer_choice_moves_the_check_mark() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  // current_printer() counts from 1 while printer_items() is indexed from 0, so printer 2 is item
  // 1.
  QCOMPARE(w.current_printer(), 2);
  QVERIFY(w.printer_items()[1]->isChecked());
  w.printer_items()[0]->trigger();
  QCOMPARE(w.current_printer(), 1);
  QVERIFY(w.printer_items()[0]->isChecked() && !w.printer_items()[1]->isChecked());
  // The choice is also stored as the program's default printer, not kept in this window alone.
  QCOMPARE(the_store().DefaultPrinterName, QStringLiteral("Office Laser"));
  // A choice made elsewhere follows here.
  printer_chosen(2);
  QCOMPARE(w.current_printer(), 2);
}

void PlotWindowTest::the_user_cannot_close_it() {
  PlotProgram p;
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
  Plotit& w = p.window();
  QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
  // close() returns false when the window refuses the close event; taking the button away would
  // not stop a close asked for by other means.
  QVERIFY(!w.close());
  QVERIFY(w.isVisible());
  // At the program's end it goes, and the waiting temporary file with it.
  test::write_text(p.file("~curvna~.tmp"), "x");
  // Unloading goes past that refusal. The temporary file was written by hand because a kept plot
  // leaves none.
  unload_plot_window();
  QVERIFY(!QFile::exists(p.file("~curvna~.tmp")));
  QCOMPARE(the_plot_state().PlotitLoaded, int16_t(0));
  // Loaded again while the tables still hold that plot, it draws it at once.
  Plotit* again = load_plot_window();
  QVERIFY(!again->picture().isNull());
  // The position (0, 50) is in plot coordinates, so the scale alone converts it and the data
  // ranges play no part.
  QCOMPARE(QColor(again->picture().pixel(again->scale().to_pixels(0, 50).toPoint())), QColor(Qt::black));
  QVERIFY(p.plot(plot_text(grid_plot(), false)));
}

// As Q_OBJECT is used in this source file, the moc output has to follow the class here.
TOLV_TEST_MAIN(PlotWindowTest)
#include "plot_window_test.moc"
