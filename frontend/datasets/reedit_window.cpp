/*
 * Plots the points of one data set and lets the mouse zoom, take points out or put them back.
 * Edits change only the statuses in the copy held by EditorState, after which Form_Paint redraws
 * the whole picture. That drawing also sets axes_, which the mouse handlers use to turn plot
 * positions into data values, so a click is always judged by the last drawing. On leaving,
 * EditAccepted tells the caller whether to write the copy back; the window itself never changes
 * the data set.
 */
#include "datasets/reedit_window.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/data_store.h"
#include "datasets/data_set_tables.h"
#include "datasets/editor_state.h"
#include "datasets/point_edit.h"
#include "dialogs.h"
#include "picture/plot_symbol.h"
#include "picture/picture_output.h"
#include "picture/plot_picture.h"
#include "picture/zoom_box.h"
#include "picture/plot_view_commands.h"
#include "twips.h"

namespace tolv::front {

namespace {

// The editor's user scale: (-25, 130) at the upper left to (120, -25).
PlotScale editor_scale(double w, double h) { return PlotScale{-25, 130, 120, -25, w, h}; }

const QColor kKeptColor(0, 128, 0);
const QColor kOutColor(255, 0, 0);
const QColor kLimitColor(255, 0, 0);

// A click with Shift, Ctrl or Alt held is ignored by mouse_down, so it neither edits nor starts a
// zoom.
bool plain_button(Qt::KeyboardModifiers mods) {
  return !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

struct ToolButton {
  const char* caption;
  const char* tip;
};
// The buttons 1..8 with their tips as the user sees them; 6 is a spacer.
const ToolButton kButtons[8] = {
    {"Zoom", "Zoom Using LMB"},
    {"Remove", "Remove point at Cursor"},
    {"Remove Run", "Remove points to left or right with LMB or RMB"},
    {"Restore", "Restore point at the cursor"},
    {"Restore Run", "Restore points to left or right with LMB or RMB"},
    {"", ""},
    {"Exit and Update", "Exit and update data set"},
    {"Discard", "Discard edit, then exit"},
};

// One column of the copy as the zoom reads a table: point K (1-based), in
// single precision as the plot tables hold their points.
struct EditColumn {
  enum Which { Xi, Conc };
  // A reference, not a copy: the column may be used only while the table lives and keeps its
  // points.
  const EditTables& t;
  Which which;
  float operator()(int k) const { return static_cast<float>(which == Xi ? t.point(k).x : t.point(k).y); }
};

}  // namespace

// ---- Load ---------------------------------------------------------------------

Reedit::Reedit(Module1& m, EditorState& e, QWidget* parent) : QDialog(parent), m_(m), e_(e) {
  setObjectName(QStringLiteral("Reedit"));
  setWindowTitle(QStringLiteral("Curvana V2.0"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  // Starts as discarded, so leaving by the close box counts as a discard without further code.
  e_.EditAccepted = 0;
  tool_ = Zoom;
  ShowXY = e_.EditShowXY;
  const int s = e_.EditDataSet;
  title_ = QStringLiteral("Editing Original Data Set # ") + QString::number(s);
  y_title_ = QStringLiteral("Concentration ") + m_.UnitsLabel.trimmed();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QMenuBar(this);
  column->setMenuBar(bar);
  toolbar_ = new QToolBar(this);
  column->addWidget(toolbar_);
  canvas_ = new PlotCanvas(*this, this);
  column->addWidget(canvas_, 1);
  // OutFileLbl stays empty here: the editor writes no plot file.
  const ReadOutStrip strip = build_read_out_strip(this, ShowXY == -1);
  XYCoords = strip.XYCoords;
  XYLabel = strip.XYLabel;
  OutFileLbl = strip.OutFileLbl;
  OutFileLbl->clear();
  column->addWidget(XYCoords);

  // The order matters: build_menus creates Dummy1, which the printer entries below are added to,
  // and it needs the read-out widgets made above.
  build_menus();
  build_tool_bar();
  place_window();
  Dummy1->addSeparator();  // PrnArray(0); the printers follow it
  PrnPlot = fill_picture_printer_menu(Dummy1, printers_, this, m_);
  connect(PrnPlot, &QAction::triggered, this, [this] { print_picture(); });
  find_edit_limits();
}

Reedit::~Reedit() = default;

void Reedit::place_window() {
  const QSize screen = desktop::screen_size_twips();
  const int screen_px = desktop::twips_to_pixels_x(screen.width());
  // A smaller share of a larger screen (the read-out's font grows there).
  const double w_share = screen_px > 640 ? 0.52 : 0.64;
  // A screen 1280 by 1024 pixels gives a window of about 666 by 666; one of 640 by 480 takes the
  // other branch and gives about 410 by 384.
  const double h_share = screen_px > 640 ? 0.65 : 0.8;
  const int width = desktop::twips_to_pixels_x(w_share * screen.width());
  const int height = desktop::twips_to_pixels_y(h_share * screen.height());
  // A fixed border: the editor keeps its size.
  setFixedSize(width, height);
  const int screen_w = desktop::twips_to_pixels_x(screen.width());
  const int screen_h = desktop::twips_to_pixels_y(screen.height());
  // Centred across, but raised above the middle by 3 percent of the screen height, about 31 pixels
  // on a screen 1024 high.
  move((screen_w - width) / 2,
       static_cast<int>(std::lround((screen_h - height) / 2.0 - 0.03 * screen_h)));
  toolbar_->setIconSize(screen_px > 800 ? QSize(32, 32) : QSize(16, 16));
  toolbar_->setObjectName(screen_px > 800 ? QStringLiteral("Toolbar1") : QStringLiteral("Toolbar2"));
}

void Reedit::build_menus() {
  auto* bar = static_cast<QMenuBar*>(layout()->menuBar());
  Zoomout = bar->addAction(QStringLiteral("&ZoomOut"));
  // There is nothing to zoom out of until a box zoom has been taken; ZoomOut() disables the item
  // again.
  Zoomout->setEnabled(false);
  connect(Zoomout, &QAction::triggered, this, [this] { ZoomOut(); });
  ShowEm = bar->addAction(read_out_item_caption(ShowXY == -1));
  connect(ShowEm, &QAction::triggered, this, [this] { toggle_read_out(ShowXY, XYCoords, ShowEm); });
  Dummy1 = bar->addMenu(QStringLiteral("&Printer"));
  QMenu* copy = bar->addMenu(QStringLiteral("&Copy"));
  ClipPrn = copy->addAction(QStringLiteral("To Clipboard"));
  connect(ClipPrn, &QAction::triggered, this, [this] { copy_to_clipboard(); });
  SaveBMP = copy->addAction(QStringLiteral("To File (Bitmap)"));
  connect(SaveBMP, &QAction::triggered, this, [this] { save_bitmap(); });
}

void Reedit::build_tool_bar() {
  auto* tools = new QActionGroup(this);
  tools->setExclusive(true);
  for (int i = 1; i <= 8; ++i) {
    const ToolButton& b = kButtons[i - 1];
    if (i == 6) {
      // The spacer is stored as well, so that button i stays at index i - 1. Without it the
      // lookups of buttons 7 and 8 below would miss.
      buttons_.push_back(toolbar_->addSeparator());
      continue;
    }
    QAction* a = toolbar_->addAction(QString::fromLatin1(b.caption));
    a->setObjectName(QStringLiteral("Button%1").arg(i));
    a->setToolTip(QString::fromLatin1(b.tip));
    buttons_.push_back(a);
    // Buttons up to RestoreRun are tools: their number is the value of tool_, and the exclusive
    // group keeps one of them checked. The later buttons act once and hold no state.
    if (i <= RestoreRun) {
      a->setCheckable(true);
      tools->addAction(a);
      connect(a, &QAction::triggered, this, [this, i] { set_tool(i); });
    }
  }
  buttons_[Zoom - 1]->setChecked(true);
  // Indexes 6 and 7 are buttons 7 and 8, "Exit and Update" and "Discard".
  connect(buttons_[6], &QAction::triggered, this, [this] { exit_and_update(); });
  connect(buttons_[7], &QAction::triggered, this, [this] { discard_and_exit(); });
}

void Reedit::set_tool(int tool) {
  if (tool < Zoom || tool > RestoreRun) return;
  tool_ = tool;
  // setChecked does not emit triggered, so this does not call set_tool again.
  buttons_[static_cast<std::size_t>(tool - 1)]->setChecked(true);
  // mouse_up ignores releases under other tools, so a band still being dragged would never end if
  // it were not cancelled here.
  if (tool != Zoom && band_.dragging()) {
    band_.cancel();
    canvas_->update();
  }
}

// ---- Unload -----------------------------------------------------------------------

void Reedit::done(int result) {
  // The read-out's state carries over to the next edit.
  e_.EditShowXY = ShowXY;
  // accept() and reject() both come through here, so the read-out state is kept whether the edit
  // is accepted or discarded.
  QDialog::done(result);
}

void Reedit::exit_and_update() {
  // A refused edit leaves the editor open with its copy unchanged, so the user can restore points
  // and try again.
  const QString refusal = accept_refusal(e_.Edit);
  if (!refusal.isEmpty()) {
    desktop::exclamation(refusal, QStringLiteral("Invalid Operation"), this);
    return;
  }
  // Has to be set before the dialog closes, since DSChoice_Click reads it as soon as the modal run
  // returns.
  e_.EditAccepted = -1;
  accept();
}

void Reedit::discard_and_exit() {
  // The edited copy is not undone here; the caller ignores it, and the next edit starts from a
  // fresh copy.
  e_.EditAccepted = 0;
  reject();
}

// ---- Drawing ----------------------------------------------------------------------

void Reedit::find_edit_limits() {
  // The range spans removed points too, so they stay in view and can be restored.
  const EditTables& t = e_.Edit;
  // An empty table has no point 1 to start the search from, so the default range is used.
  if (t.count() == 0) {
    view_ = ViewRange{};
    return;
  }
  ViewRange v{float(t.point(1).x), float(t.point(1).x), float(t.point(1).y), float(t.point(1).y)};
  for (const EditPoint& p : t.points) {
    v.x_min = std::min(v.x_min, float(p.x));
    v.x_max = std::max(v.x_max, float(p.x));
    v.y_min = std::min(v.y_min, float(p.y));
    v.y_max = std::max(v.y_max, float(p.y));
  }
  view_ = v;
}

void Reedit::measure() {
  // At least one pixel each way keeps the scale and the image made from it from having zero size.
  scale_ = editor_scale(std::max(1, canvas_->width()), std::max(1, canvas_->height()));
}

void Reedit::draw_points(PlotPicture& p) {
  for (const EditPoint& point : e_.Edit.points) {
    const float x = float(point.x);
    const float y = float(point.y);
    // Strictly inside the axes, as every plot symbol.
    if (!(axes_.AxisXMin < x && x < axes_.AxisXMax && axes_.AxisYMin < y && y < axes_.AxisYMax)) continue;
    // The circle has the pick radius, so a click inside it reaches this point unless another one
    // is nearer. The colour follows the sign of the status: a weight of 0 is shown as taken out.
    paint_symbol(p.painter(), p.scale(), QPointF(axes_.plot_x(x), axes_.plot_y(y)), kPickRadius,
                 SymbolKind::Circle, point.status > 0 ? kKeptColor : kOutColor, false);
  }
}

void Reedit::draw_limit_lines(PlotPicture& p) {
  // Forgets the lines of the previous drawing, so a line that has left the frame is not still
  // reported as drawn.
  limit_lines_ = LimitLines{};
  const int s = e_.EditDataSet;
  // Parameter slots go by active position, while the factor below goes by loaded number. Rank 0, a
  // set that is not active, falls back to position 1.
  const double offset = m_.Params(set_param_slot(0, std::max(1, e_.DataSetRank)));
  // A factor of 0 is taken as 1, since the limits are divided by it.
  const double factor = m_.ConcFactor(s - 1) != 0 ? m_.ConcFactor(s - 1) : 1.0;
  p.set_font_points(p.tick_label_points());
  // The limits apply to (value - offset) * factor, but the plot shows unscaled values, so the
  // correction is turned round. With limit 1.2, factor 2 and offset 0.1 the line lies at 0.7, and
  // (0.7 - 0.1) * 2 gives 1.2 again. An unset limit of 1e31 lands far outside the axes with
  // ordinary factors, so it draws no line.
  const double upper = m_.UpperLimit / factor + offset;
  const double lower = m_.LowerLimit / factor + offset;
  auto line_at = [&](double value, const QString& word) {
    const double y = axes_.plot_y(value);
    // The frame runs from 0 to 100 in plot units; the words start at 105, in the margin that ends
    // at 120.
    p.line(0, y, 100, y, kLimitColor, 1);
    p.draw_text(word, 105, y + p.text_height());
    p.draw_text(QStringLiteral("limit"), 105, y - 1);
  };
  // A line is drawn only where it crosses the frame.
  if (upper < axes_.AxisYMax && upper > axes_.AxisYMin) {
    line_at(upper, QStringLiteral("upper"));
    limit_lines_.upper_drawn = true;
    limit_lines_.upper = upper;
  }
  if (lower > axes_.AxisYMin && lower < axes_.AxisYMax) {
    line_at(lower, QStringLiteral("lower"));
    limit_lines_.lower_drawn = true;
    limit_lines_.lower = lower;
  }
}

void Reedit::Form_Paint() {
  if (isMinimized()) return;
  // Comes first because scale_ sets the size of the image and goes into the layout. axes_ must
  // likewise be ready before the two drawing callbacks run, as both read it.
  measure();
  AxisWarnings warnings;
  axes_ = round_axes(view_, warnings);
  PictureLayout layout;
  layout.scale = scale_;
  layout.outer_twips = outer_twips(*this);
  layout.title_factor = 0.0014;
  layout.y_title_factor = 0.0024;
  layout.title_top = std::nullopt;  // 1.2 text heights above the frame
  layout.subtitle_top = 110;
  picture_ = QImage(static_cast<int>(scale_.pixel_width), static_cast<int>(scale_.pixel_height),
                    QImage::Format_RGB32);
  const PictureTexts texts{title_, QStringLiteral(" "), QStringLiteral("XI (cm^2)"), y_title_};
  draw_plot_picture(
      picture_, layout, texts, axes_, [this](PlotPicture& p) { draw_points(p); },
      [this](PlotPicture& p) { draw_limit_lines(p); });
  // Only asks for a repaint; the picture itself is already complete in picture_.
  canvas_->update();
  show_axis_warnings(warnings, this);
}

// ---- Mouse ------------------------------------------------------------------------

void Reedit::change_status_near(QPointF plot, double status) {
  // Uses the axes of the last drawing, so points are compared with the click where the user sees
  // them. When none lies within the pick radius, nothing changes and nothing is redrawn.
  const PlotMapping map{axes_.AxisXMin, axes_.AxisYMin, axes_.XFactor, axes_.YFactor};
  if (const std::optional<int> k = nearest_point(e_.Edit, map, plot.x(), plot.y())) {
    e_.Edit.point(*k).status = status;
    Form_Paint();
  }
}

void Reedit::run_from_click(double x, Qt::MouseButton button, bool restore) {
  // Any button but the left means the right-hand run; mouse_down lets only the left and right ones
  // through.
  const RunSide side = button == Qt::LeftButton ? RunSide::Left : RunSide::Right;
  if (restore) {
    restore_run(e_.Edit, x, side);
  } else if (!remove_run(e_.Edit, x, side)) {
    desktop::message_box({QStringLiteral("Error Editing Data! This would remove all data."),
                          QStringLiteral("Invalid Operation"), desktop::MsgIcon::None, desktop::MsgButtons::Ok},
                         this);
    return;
  }
  Form_Paint();
}

void Reedit::mouse_down(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  if (!plain_button(mods)) return;
  const bool left = button == Qt::LeftButton;
  const bool right = button == Qt::RightButton;
  switch (tool_) {
    case Zoom:
      if (!left) return;
      band_.start(plot);
      canvas_->update();
      return;
    case RemovePoint:
    case RestorePoint:
      // A restored point gets status 1 in the copy, whatever its weight was: 0.5 becomes -1 on
      // removal and 1 on restoring.
      if (left) change_status_near(plot, tool_ == RemovePoint ? -1.0 : 1.0);
      return;
    case RemoveRun:
    case RestoreRun:
      // Only the horizontal position counts. It is converted to an XI value, because the run is
      // compared with the points in data units.
      if (left || right) run_from_click(axes_.data_x(plot.x()), button, tool_ == RestoreRun);
      return;
    default:
      return;
  }
}

void Reedit::mouse_move(QPointF plot) {
  if (ShowXY == -1) XYLabel->setText(read_out_text(axes_, plot));
  if (tool_ == Zoom && band_.follow(plot)) canvas_->update();
}

void Reedit::mouse_up(QPointF plot, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  // Only a drag begun under Zoom can end in a zoom; a release without one does nothing.
  if (!plain_left(button, mods) || tool_ != Zoom || !band_.dragging()) return;
  // The band keeps its end points after finishing, and ZoomToBox reads them from there.
  const bool spans = band_.finish(plot);
  canvas_->update();
  if (spans) ZoomToBox();
}

void Reedit::ZoomToBox() {
  const EditTables& t = e_.Edit;
  const EditColumn x{t, EditColumn::Xi};
  const EditColumn y{t, EditColumn::Conc};
  const ZoomResult zoom = zoom_to_box(band_.line().p1(), band_.line().p2(), axes_, x, y, t.count());
  // Redraws only when the zoom was taken; otherwise the present picture stays.
  if (take_zoom(zoom, view_, Zoomout, this)) Form_Paint();
}

void Reedit::ZoomOut() {
  // Goes back to the full range in one step, however many zooms came before, and measures it anew
  // from the copy.
  find_edit_limits();
  Zoomout->setEnabled(false);
  Form_Paint();
}

// ---- Print and copy -------------------------------------------------------------------

void Reedit::print_picture() { print_picture_on(printers_.current_name(), picture_, this); }

// Copies the image of the last Form_Paint, so it shows the current zoom and edits. A band being
// dragged is not in it, since that only updates the canvas.
void Reedit::copy_to_clipboard() { copy_picture_to_clipboard(picture_); }

void Reedit::save_bitmap() { save_picture_as_bitmap(picture_, m_, this); }

}  // namespace tolv::front
