/*
 * Draws the loaded plot into a backing image and runs the window's commands. Mouse and menu
 * handlers change the view range in the shared plot tables or a style flag, then call Form_Paint,
 * which rounds the range to axes, redraws the image and has the canvas updated. ShowPlotFile fills
 * the tables and reaches the same drawing through Form_Resize. KeepPlotFile judges the header line
 * held in the tables, so the file has to be read first. Printing, the clipboard and bitmaps take
 * the last image as it stands.
 */
#include "plots/plot_window.h"

#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include "common/data_store.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "plot_file_layout.h"
#include "dialogs.h"
#include "file_exists.h"
#include "common/printer_choice.h"
#include "plots/curve_style.h"
#include "plots/discard_mode.h"
#include "picture/picture_output.h"
#include "picture/plot_canvas.h"
#include "plots/plot_file_reader.h"
#include "picture/plot_picture.h"
#include "plots/plot_points.h"
#include "plots/plot_progress.h"
#include "plots/plot_state.h"
#include "plots/plot_tables.h"
#include "picture/zoom_box.h"
#include "twips.h"
#include "common/default_places.h"
#include "common/window_place.h"
#include "common/working_folder.h"
#include "regular_file.h"
#include "yields.h"

namespace tolv::front {

namespace {

// A static inside the function exists from the first call on, whatever order the program's other
// statics are built in. It starts empty, so the menu handler tests it before calling.
std::function<void(Plotit&)>& legend_command() {
  static std::function<void(Plotit&)> command;
  return command;
}

std::function<void(Plotit&)>& colors_command() {
  static std::function<void(Plotit&)> command;
  return command;
}

void plot_error(const QString& text, QWidget* parent) {
  desktop::exclamation(text, QStringLiteral("Plot File Error"), parent);
}

// The range of the plot in view, as the tables hold it.
ViewRange view_of(const PlotTables& t) { return ViewRange{t.PlotXMin, t.PlotXMax, t.PlotYMin, t.PlotYMax}; }

void set_view(PlotTables& t, const ViewRange& v) {
  t.PlotXMin = v.x_min;
  t.PlotXMax = v.x_max;
  t.PlotYMin = v.y_min;
  t.PlotYMax = v.y_max;
}

// The folders must match exactly once made absolute; only the file name ignores case. Plot.DAT and
// plot.dat in one folder are the same plot file, but in two folders they are not.
bool same_plot_name(const QString& a, const QString& b) {
  const QFileInfo fa(a);
  const QFileInfo fb(b);
  // The plot file is one file whatever the letter case of its name.
  return fa.absolutePath() == fb.absolutePath() &&
         fa.fileName().compare(fb.fileName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

void set_show_legend_command(std::function<void(Plotit&)> command) { legend_command() = std::move(command); }
void set_change_colors_command(std::function<void(Plotit&)> command) { colors_command() = std::move(command); }

// ---- Load -----------------------------------------------------------------

Plotit::Plotit(Module1& m, PlotTables& t)
    : QMainWindow(nullptr), m_(m), t_(t), places_(store_plot_file_places()) {
  setObjectName(QStringLiteral("Plotit"));
  setWindowTitle(QStringLiteral("Curvana V2.0"));
  // No Close: the plot window stays until the program ends.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
  // Taken over before the strip and the menus are built, since both start from it. Here and in the
  // other int16_t flags -1 means on and 0 off.
  ShowXY = the_plot_state().PlotShowXY;

  auto* inside = new QWidget(this);
  auto* column = new QVBoxLayout(inside);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  canvas_ = new PlotCanvas(*this, this);
  column->addWidget(canvas_, 1);
  // The read-out takes the left half, where the plot went the right half.
  const ReadOutStrip strip = build_read_out_strip(inside, ShowXY == -1);
  XYCoords = strip.XYCoords;
  XYLabel = strip.XYLabel;
  OutFileLbl = strip.OutFileLbl;
  column->addWidget(XYCoords);
  setCentralWidget(inside);
  const QSize screen = desktop::screen_size_twips();

  build_menus();

  // 0.65 of the screen, at its lower right, below the main window and the
  // fit log; a panel along the screen's edge pushes it up.
  WindowPlace place = default_plot_window_place(screen);
  keep_inside(place, desktop::available_area_twips());
  apply_place(this, place);
  the_curve_style() = CurveStyle{};
  // Before the window shows: showing it may already draw a plot in the tables.
  progress_ = std::make_unique<cmpltfrm>();
  show();
  // The layout gives the canvas its size when the window is shown, so the scale is taken after
  // that.
  measure();

  OmitLines = 0;
  SmallSymbols = 0;
  TitleFactor = 0.0014;
  YTitleFactor = 0.0024;

  QString error;
  // A leftover file that cannot be removed is reported, but the window is still built.
  if (!remove_temp_plot_file(places_, &error)) plot_error(error, this);
  // The length is passed along with the pointer, so the name need not end in a zero byte.
  numbering_ = FindPlotFileNumber(places_.work_dir, QString::fromLatin1(plot_file::kProgramName.data(),
                                                                       static_cast<qsizetype>(plot_file::kProgramName.size())));
  the_plot_state().PlotitLoaded = -1;
  build_printer_menu();
}

// Takes back the -1 that the constructor set once the window was up.
Plotit::~Plotit() { the_plot_state().PlotitLoaded = 0; }

void Plotit::build_menus() {
  QMenuBar* bar = menuBar();
  Zoomout = bar->addAction(QStringLiteral("&ZoomOut"));
  // Disabled while the whole plot is in view. ZoomToBox hands the item to take_zoom; reading a
  // plot or zooming out disables it again.
  Zoomout->setEnabled(false);
  connect(Zoomout, &QAction::triggered, this, [this] { ZoomOut(); });
  ShowEm = bar->addAction(read_out_item_caption(ShowXY == -1));
  connect(ShowEm, &QAction::triggered, this, [this] { toggle_read_out(ShowXY, XYCoords, ShowEm); });

  Dummy1 = bar->addMenu(QStringLiteral("&Printer"));
  Dummy1->addSeparator();  // PrnArray(0); the printers follow it

  QMenu* style = bar->addMenu(QStringLiteral("S&tyle"));
  Nolines = style->addAction(QStringLiteral("Omit Lines"));
  Nolines->setCheckable(true);
  // Qt has already flipped the check mark when this runs; setting it from OmitLines keeps the mark
  // and the flag in step. The legend is not told, because neither symbols nor colours change.
  connect(Nolines, &QAction::triggered, this, [this] {
    style_command([this] {
      OmitLines = OmitLines == 0 ? -1 : 0;
      Nolines->setChecked(OmitLines == -1);
    }, false);
  });
  LargePoints = style->addAction(QStringLiteral("Small Symbols"));
  connect(LargePoints, &QAction::triggered, this, [this] {
    // The first choice turns SmallSymbols from 0 to -1: the scale drops to 0.5 and the caption
    // becomes "Large Symbols". The next choice brings back 0, 1.0 and "Small Symbols".
    style_command([this] {
      // The caption names the other choice.
      SmallSymbols = SmallSymbols == -1 ? 0 : -1;
      LargePoints->setText(SmallSymbols == -1 ? QStringLiteral("Large Symbols") : QStringLiteral("Small Symbols"));
      the_curve_style().SymbolScale = SmallSymbols == -1 ? 0.5f : 1.0f;
    }, true);
  });
  UseFilled = style->addAction(QStringLiteral("Filled Symbols"));
  UseFilled->setCheckable(true);
  connect(UseFilled, &QAction::triggered, this, [this] {
    style_command([this] {
      CurveStyle& s = the_curve_style();
      s.FilledSymbols = s.FilledSymbols == -1 ? 0 : -1;
      UseFilled->setChecked(s.FilledSymbols == -1);
    }, true);
  });
  Col_Sym = style->addAction(QStringLiteral("Cycle Symbols 1st"));
  connect(Col_Sym, &QAction::triggered, this, [this] {
    style_command([this] {
      CurveStyle& s = the_curve_style();
      s.ColorsFirst = s.ColorsFirst == -1 ? 0 : -1;
      // As with the symbol size, the caption offers the order that is not in use.
      Col_Sym->setText(s.ColorsFirst == -1 ? QStringLiteral("Cycle Symbols 1st") : QStringLiteral("Cycle Colors 1st"));
    }, true);
  });

  QMenu* copy = bar->addMenu(QStringLiteral("&Copy"));
  ClipPrn = copy->addAction(QStringLiteral("To Clipboard"));
  connect(ClipPrn, &QAction::triggered, this, [this] { copy_to_clipboard(); });
  SaveBMP = copy->addAction(QStringLiteral("To File (Bitmap)"));
  connect(SaveBMP, &QAction::triggered, this, [this] { save_bitmap(); });

  SavePlotNow = bar->addAction(QStringLiteral("S&avePlot"));
  // Hidden until show_saveplot_state finds a discarded plot on disk.
  SavePlotNow->setVisible(false);
  SavePlotNow->setEnabled(false);
  connect(SavePlotNow, &QAction::triggered, this, [this] { save_plot(); });

  ShowIt = bar->addAction(QStringLiteral("Show &Legend"));
  connect(ShowIt, &QAction::triggered, this, [this] {
    if (legend_command()) legend_command()(*this);
  });
  SetNewColors = bar->addAction(QStringLiteral("Change C&olors"));
  connect(SetNewColors, &QAction::triggered, this, [this] {
    if (!colors_command()) return;
    colors_command()(*this);
    // The command has done its work by now, so the change passed here is empty; the call serves
    // for the redraw and the signal to the legend.
    style_command([] {}, true);
  });
}

// Needs the "&Printer" menu from build_menus, so the constructor calls it later. The "Print" item
// comes back from the filling and is connected here.
void Plotit::build_printer_menu() {
  PrnPlot = fill_picture_printer_menu(Dummy1, printers_, this, m_);
  connect(PrnPlot, &QAction::triggered, this, [this] { print_plot(); });
}

void Plotit::check_printer(int index) { printers_.check(index); }

// Goes through printer_chosen instead of moving the check mark itself, as check_printer does.
void Plotit::choose_printer(int index) { printer_chosen(index); }

void Plotit::closeEvent(QCloseEvent* event) {
  // Nobody closes the plot window; the program unloads it at its end.
  event->ignore();
}

void Plotit::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Only leaving the minimised state redraws here, because Form_Paint does nothing while the
  // window is minimised. Other changes that alter the canvas size come in through canvas_resized.
  if (event->type() != QEvent::WindowStateChange || isMinimized()) return;
  if (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) Form_Resize();
}

// ---- Drawing --------------------------------------------------------------------

void Plotit::measure() {
  // A canvas without width or height counts as one pixel, so the scale and the image made from it
  // are never empty.
  scale_ = plot_window_scale(std::max(1, canvas_->width()), std::max(1, canvas_->height()));
}

void Plotit::Form_Resize() {
  measure();
  // The test keeps Form_Paint from reporting missing data each time the window is resized before a
  // plot is loaded.
  if (t_.PlotLoaded == -1) Form_Paint();
}

void Plotit::draw_picture() {
  // Relies on scale_ from the last measure() and on axes_ as Form_Paint has just rounded them. The
  // image is made anew for each drawing, so its size follows the window.
  PictureLayout layout;
  layout.scale = scale_;
  layout.outer_twips = outer_twips(*this);
  layout.title_factor = TitleFactor;
  layout.y_title_factor = YTitleFactor;
  picture_ = QImage(static_cast<int>(scale_.pixel_width), static_cast<int>(scale_.pixel_height),
                    QImage::Format_RGB32);
  const PictureTexts texts{t_.PlotTitle, t_.PlotSubtitle, t_.PlotXTitle, t_.PlotYTitle};
  draw_plot_picture(picture_, layout, texts, axes_, [this](PlotPicture& p) {
    draw_plot_points(p, t_, axes_, the_curve_style(), OmitLines != 0,
                     [this](int percent) { progress_->set_gauge(percent); });
  });
}

void Plotit::Form_Paint() {
  // Comes before the test for data, so a minimised window shows neither a message nor the progress
  // gauge.
  if (isMinimized()) return;
  if (t_.PlotLoaded != -1) {
    desktop::exclamation(QStringLiteral("There Are No Data To Plot Yet!\n\r       Load a Data File 1st."),
                         QStringLiteral("Load Data"), this);
    return;
  }
  show();
  progress_->start(QStringLiteral("Creating Plot"));
  ViewRange view = view_of(t_);
  AxisWarnings warnings;
  axes_ = round_axes(view, warnings);
  // The range goes back into the tables after the rounding, so the next zoom or redraw starts from
  // the range that was drawn.
  set_view(t_, view);
  draw_picture();
  // The gauge is finished before the warnings, which may wait for the user.
  progress_->finish();
  canvas_->update();
  // The warnings come once per drawing, from the command that draws.
  show_axis_warnings(warnings, this);
}

// ---- Reading and disposal ------------------------------------------------------------

bool Plotit::ShowPlotFile() {
  const QString path = plot_file_on_disk(places_);
  // The bytes are fetched before the tables are touched, so a file that cannot be opened leaves
  // the previous plot complete and on view.
  const std::optional<QByteArray> text = plot_file_bytes(path);
  if (!text) {
    plot_error(QStringLiteral("The Plot File Could Not Be Opened!\n\r") + places_.plot_file, this);
    return false;
  }

  progress_->start(QStringLiteral("Reading Data"));
  // Events are handled between the steps of the reading, so the gauge can repaint during a long
  // file.
  const PlotFileRead r = read_plot_text(*text, t_, [this](int percent) {
    progress_->set_gauge(percent);
    desktop::do_events();
  });
  progress_->finish();
  if (r.status == PlotFileRead::Unreadable) {
    plot_error(plot_read_problem(r, places_.plot_file), this);
    return false;
  }
  // A file without points still counts as read, and the result is true. The old picture is painted
  // white, and the drawing further down is skipped because PlotLoaded is then 0.
  if (r.status == PlotFileRead::NoData) {
    desktop::exclamation(plot_read_problem(r, places_.plot_file), QStringLiteral("Data File Error"), this);
    setWindowTitle(m_.ProgramTitle);
    // Nothing of the plot before is left on view as if it were this one.
    picture_.fill(Qt::white);
    canvas_->update();
  } else {
    OutFileLbl->setText(QStringLiteral(" "));
    setWindowTitle(plot_window_caption(m_.ProgramTitle, places_.plot_file));
    const QString problem = plot_read_problem(r, places_.plot_file);
    if (!problem.isEmpty()) desktop::exclamation(problem, QStringLiteral("Data File Error"), this);
  }
  // Must precede the drawing, which takes its range from the tables; otherwise the zoom of the
  // previous plot would be applied to the new one.
  FindPlotLimits(t_);
  Zoomout->setEnabled(false);
  // Form_Resize and not Form_Paint: it also measures the canvas afresh, and it stays silent when
  // the file had no points.
  Form_Resize();
  show();
  activateWindow();
  return true;
}

// The header line of the last plot read and the discard option sent to the engine decide together
// where the file goes. If the move fails, the label keeps its old text; the SavePlot item is
// brought up to date either way.
void Plotit::KeepPlotFile() {
  const bool discard = plot_is_discarded(t_.PlotHeaderLine1, discard_plot_files_sent());
  const PlotDisposal d = dispose_plot_file(places_, numbering_, discard);
  if (d.kind == PlotDisposal::Failed)
    plot_error(d.error, this);
  else
    OutFileLbl->setText(d.label);
  show_saveplot_state();
}

// The disk decides, not a flag, so the item also stays right when a move or a removal has failed.
void Plotit::show_saveplot_state() {
  // "S&avePlot" is there exactly while a discarded plot waits.
  const bool waiting = desktop::FileExists(places_.temp_file) != 0;
  SavePlotNow->setVisible(waiting);
  SavePlotNow->setEnabled(waiting);
}

// ---- Zoom and read-out -----------------------------------------------------------------

void Plotit::mouse_down(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  // Without a loaded plot there are no axes to turn a box into data values, so no band starts.
  if (!plain_left(button, mods) || t_.PlotLoaded != -1) return;
  band_.start(plot);
  canvas_->update();
}

void Plotit::mouse_move(QPointF plot) {
  // The read-out does not depend on a drag: it follows the mouse with no button held, and during a
  // drag both the text and the band move.
  if (t_.PlotLoaded == -1 && ShowXY == -1)
    XYLabel->setText(read_out_text(axes_, plot));
  if (band_.follow(plot)) canvas_->update();
}

void Plotit::mouse_up(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  // Only a drag that started here zooms.
  if (!plain_left(button, mods) || t_.PlotLoaded != -1 || !band_.dragging()) return;
  const bool spans = band_.finish(plot);
  // Updated even when the band spans no box, so that its last outline leaves the screen. A plain
  // click ends here without a zoom.
  canvas_->update();
  if (spans) ZoomToBox();
}

// Uses the ends that the band still holds after the drag. The tables change only once take_zoom
// accepts the result; a refused zoom leaves both range and picture as they were.
void Plotit::ZoomToBox() {
  const ZoomResult zoom = zoom_to_box(band_.line().p1(), band_.line().p2(), axes_, t_.PlotX, t_.PlotY, t_.PlotNumPoints);
  ViewRange view = view_of(t_);
  if (!take_zoom(zoom, view, Zoomout, this)) return;
  set_view(t_, view);
  Form_Paint();
}

void Plotit::ZoomOut() {
  // Zooms are not stacked: after going from 0..100 to 20..40 and then to 25..30, one ZoomOut
  // returns to the extents of all points, 0..100.
  FindPlotLimits(t_);
  Zoomout->setEnabled(false);
  Form_Paint();
}

// The change comes first because the drawing reads the flags it sets. Without a plot only the
// setting changes, and the next drawing uses it. The signal follows last, so a legend sees the new
// style.
void Plotit::style_command(const std::function<void()>& change, bool legend_follows) {
  change();
  if (t_.PlotLoaded == -1) Form_Paint();
  if (legend_follows) emit curve_style_changed();
}

// ---- Print, clipboard, files ------------------------------------------------------------

bool Plotit::print_on(QPrinter& printer) { return PrintPictureFitted(printer, picture_); }

void Plotit::print_plot() { print_picture_on(printers_.current_name(), picture_, this); }

void Plotit::copy_to_clipboard() { copy_picture_to_clipboard(picture_); }

void Plotit::save_bitmap() { save_picture_as_bitmap(picture_, m_, this); }

// Asks again until the user cancels, which gives an empty string, or picks a name that is not one
// of the program's plot files.
QString Plotit::ask_save_name(const QString& filter, const QString& extension) {
  const desktop::FileDialogRequest request = save_as_request(filter, extension);
  const ProtectedRefusal refusal{QStringLiteral("Save Plot Error"), QStringLiteral("Please Use Another Name.")};
  // The extension and the full path are settled before the name is compared with the program's own
  // files, so a short name cannot slip past the comparison.
  const auto complete = [&extension](const QString& chosen) {
    return QFileInfo(with_default_extension(chosen, extension)).absoluteFilePath();
  };
  for (;;) {
    const std::optional<QString> chosen = choose_file_to_write(request, m_, refusal, this, complete);
    if (!chosen) return {};
    // If the temporary file's name were let through, save_plot would write the plot onto it and
    // then remove it.
    if (!same_plot_name(*chosen, places_.temp_file) && !same_plot_name(*chosen, places_.plot_file)) return *chosen;
    desktop::exclamation(QStringLiteral("The Plot Cannot Be Saved As\n\r") + *chosen +
                             QStringLiteral("\n\rThe program keeps that name for its own plot files."),
                         refusal.title, this);
  }
}

void Plotit::save_plot() {
  // Held until the function returns, by the early exits too.
  const BackToWorkingFolder back_home(m_);
  const QString target = ask_save_name(QStringLiteral("Plot Files | *.dat"), QStringLiteral("dat"));
  if (target.isEmpty()) return;
  // The order is read, write, then remove: the temporary file goes only after the copy is written,
  // so after a failure the plot is still there to be saved again.
  const files::FileContent plot =
      files::read_regular_file(QFile::encodeName(places_.temp_file).constData(), files::kAnySize);
  // A failed read is turned into a failed write outcome, so one message below serves both.
  const files::WriteOutcome outcome =
      plot.status == files::OpenStatus::Opened
          ? write_whole_file(target, QByteArray::fromStdString(plot.bytes))
          : files::WriteOutcome{files::WriteFailure::Failed, "The plot to save could not be read."};
  if (!outcome.written()) {
    desktop::exclamation(QStringLiteral("The Plot Could Not Be Saved As\n\r") + target +
                             QStringLiteral("\n\r") + reason_of(outcome),
                         QStringLiteral("Save Plot Error"), this);
    return;
  }
  QString error;
  // A failure here does not undo the save. The temporary file then still exists, and the SavePlot
  // item stays visible.
  if (!remove_temp_plot_file(places_, &error)) plot_error(error, this);
  show_saveplot_state();
  OutFileLbl->setText(QStringLiteral(" "));
}

}  // namespace tolv::front
