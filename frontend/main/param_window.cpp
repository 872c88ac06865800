#include "main/param_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFontDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include "common/analysis_events.h"
#include "common/data_store.h"
#include "common/main_window_hook.h"
#include "common/number_text.h"
#include "common/param_layout.h"
#include "common/window_place.h"
#include "common/window_placement.h"
#include "dialogs.h"
#include "common/fit_log_window.h"
#include "main/main_menus.h"
#include "main/table_values.h"
#include "common/output_file_lines.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "common/working_folder.h"
#include "twips.h"

namespace tolv::front {

namespace {

// Set by the constructor and cleared by the destructor, so param_window returns null when no
// window exists. The pointer does not own the window.
Param1* g_main_window = nullptr;

Param1::CloseRequest& close_request() {
  static Param1::CloseRequest request;
  return request;
}

// Empty until set_font_chooser fills it; while it is empty, SetFont_Click shows Qt's own font
// dialog.
Param1::FontChooser& font_chooser() {
  static Param1::FontChooser chooser;
  return chooser;
}

// Places are kept in twips and converted only at the widget. Pixels are coarser, so a value sent
// there and back may differ by a few twips.
int px_x(double twips) { return desktop::twips_to_pixels_x(twips); }
int px_y(double twips) { return desktop::twips_to_pixels_y(twips); }
int tw_x(int px) { return desktop::pixels_to_twips_x(px); }
int tw_y(int px) { return desktop::pixels_to_twips_y(px); }

// Check boxes keep the design font whatever the window's font becomes.
QFont design_font() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(9.75);
  return f;
}

// The size is adjusted at once because centring a caption needs its real width.
QLabel* make_caption(QWidget* parent, const QString& text, const QString& name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->adjustSize();
  return label;
}

}  // namespace

Param1* param_window() { return g_main_window; }

void Param1::set_font_chooser(FontChooser chooser) { font_chooser() = std::move(chooser); }

Param1::Param1(Module1& m, QWidget* parent)
    : QMainWindow(parent), m_(m), menus_(new MainMenus(this)), context_{m, *this, *menus_, *this} {
  g_main_window = this;
  setObjectName(QStringLiteral("Param1"));
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  setCentralWidget(client_);
  menus_->build(menuBar());
  // The menus keep the system's font when the grid's font changes.
  menuBar()->setFont(QApplication::font(menuBar()));

  hscroll_ = new QScrollBar(Qt::Horizontal, client_);
  hscroll_->setObjectName(QStringLiteral("HScroll1"));
  vscroll_ = new QScrollBar(Qt::Vertical, client_);
  vscroll_->setObjectName(QStringLiteral("VScroll1"));
  connect(hscroll_, &QScrollBar::valueChanged, this, [this] { scroll_changed(); });
  connect(vscroll_, &QScrollBar::valueChanged, this, [this] { scroll_changed(); });

  shape_ = new QFrame(client_);
  shape_->setObjectName(QStringLiteral("Shape1"));
  shape_->setFrameShape(QFrame::Box);
  shape_->setLineWidth(2);
  shape_->setAttribute(Qt::WA_TransparentForMouseEvents);
  shape_->hide();
}

Param1::~Param1() {
  if (g_main_window == this) g_main_window = nullptr;
  forget_main_window(this);
}

void Param1::set_close_request(CloseRequest request) { close_request() = std::move(request); }

// ---- Load -------------------------------------------------------------------

void Param1::load() {
  FocusAfterPaint = 0;
  setWindowTitle(m_.ProgramTitle.trimmed() + QStringLiteral(" :: Fitting Parameters"));

  menus_->set_fit_plots_enabled(m_.OkToPlot != 0);
  menus_->apply_data_set_rules(m_.NumDataSets, m_.MaximumDS);

  QString work = QDir::currentPath();
  if (!work.endsWith(QLatin1Char('/'))) work += QLatin1Char('/');
  m_.WorkDir = work;
  // The plots set up their files, captions and options for the new window,
  // the deviations switch starts off.
  announce_main_window_loading();

  // Every loaded data set is active when the window loads.
  menus_->fill_data_set_items(m_, m_.NumActiveSets);

  create_grid();
  Setup_paramtbl();
  Hide_params();

  apply_place(this, WindowPlace{m_.ParamWindowTop, m_.ParamWindowLeft, m_.ParamWindowHeight,
                                m_.ParamWindowWidth});
  compute_size_limits(grid_input());
  set_tab_order();
  loaded_ = true;
  // The second pass puts back the stored place and size once the first has
  // computed the size limits of the settings font.
  SetIniFormFont();
  SetIniFormFont();
}

// ---- The grid ----------------------------------------------------------------

GridInput Param1::grid_input() const {
  GridInput in;
  in.num_data_sets = m_.NumDataSets;
  in.params_per_ds = m_.ParamsPerDS;
  in.general_params = m_.GeneralParams;
  in.box_width = box_width_;
  in.box_height = box_height_;
  const QLabel* head = column_caption(0);
  // Before loading is finished the design height stands in; afterwards the heading's size hint
  // follows the current font. With no columns head is null and the design height is used again.
  in.column_caption_height =
      loaded_ && head ? tw_y(head->sizeHint().height()) : design::kColumnCaptionHeight;
  return in;
}

void Param1::create_grid() {
  // Sizes the cell table that make_cell then fills by index, so it must come before the first
  // cell.
  cells_.size_for(m_.MaximumDS, m_.ParamsPerDS, m_.GeneralParams);

  for (int p = 0; p < m_.ParamsPerDS; ++p)
    column_captions_.push_back(
        make_caption(client_, m_.DSLabel(p).trimmed(), QStringLiteral("Label2_%1").arg(p)));
  // The caption counts from 1 and the object name from 0: Label1_0 shows "1".
  for (int r = 0; r < m_.NumDataSets; ++r)
    row_captions_.push_back(
        make_caption(client_, QString::number(r + 1), QStringLiteral("Label1_%1").arg(r)));
  for (int p = 0; p < m_.ParamsPerDS; ++p)
    for (int r = 0; r < m_.NumDataSets; ++r) make_cell(cells_.cell(r + 1, p));
  for (int g = 0; g < m_.GeneralParams; ++g) {
    general_captions_.push_back(
        make_caption(client_, m_.GenLabel(g).trimmed(), QStringLiteral("Label3_%1").arg(g)));
    make_cell(cells_.general_cell(g));
  }
  // Cells slide beneath the scroll bars as the grid moves, so the frame and then the bars are
  // raised above them.
  shape_->raise();
  hscroll_->raise();
  vscroll_->raise();
  place_grid_controls(grid_input());
}

void Param1::make_cell(int k) {
  auto* fit = new QCheckBox(client_);
  fit->setObjectName(QStringLiteral("PFit_%1").arg(k));
  fit->setFont(design_font());
  // The filter on both controls drives the focus frame, the selection of a value and the handling
  // of Ctrl+A.
  fit->installEventFilter(this);
  auto* value = new QLineEdit(client_);
  value->setObjectName(QStringLiteral("Param_%1").arg(k));
  value->setFont(font());
  value->installEventFilter(this);
  cells_.PFit[static_cast<std::size_t>(k)] = fit;
  cells_.Param[static_cast<std::size_t>(k)] = value;
}

void Param1::add_grid_row() {
  const int n = m_.NumDataSets;
  if (n < 1 || n > m_.MaximumDS || n != static_cast<int>(row_captions_.size()) + 1) return;
  QLabel* caption = make_caption(client_, QString::number(n), QStringLiteral("Label1_%1").arg(n - 1));
  caption->setFont(font());
  caption->show();
  row_captions_.push_back(caption);
  for (int p = 0; p < m_.ParamsPerDS; ++p) {
    const int k = cells_.cell(n, p);
    make_cell(k);
    cells_.value_box(k)->setText(p < 2 ? QStringLiteral("0.0000") : QStringLiteral("-1.0000"));
    for (QWidget* w : {static_cast<QWidget*>(cells_.fit_box(k)), static_cast<QWidget*>(cells_.value_box(k))}) {
      w->setEnabled(true);
      w->show();
    }
  }
  shape_->raise();
  hscroll_->raise();
  vscroll_->raise();
  place_grid_controls(grid_input());
  // The new row is seen at once (the limits notice may come before the
  // re-layout), so its cells go to their places now.
  Form_Paint();
  set_tab_order();
}

void Param1::remove_last_grid_row() {
  const int last = static_cast<int>(row_captions_.size());
  // The caller lowers NumDataSets first; without a surplus row nothing is removed.
  if (last <= m_.NumDataSets || last < 1) return;
  // The frame may surround a check box that is about to be deleted.
  if (shape_->isVisible()) shape_->hide();
  for (int p = 0; p < m_.ParamsPerDS; ++p) {
    const auto k = static_cast<std::size_t>(cells_.cell(last, p));
    delete cells_.PFit[k];
    delete cells_.Param[k];
    // The slots are cleared because set_grid_font and fit_box_index go through the whole table and
    // skip null entries.
    cells_.PFit[k] = nullptr;
    cells_.Param[k] = nullptr;
  }
  delete row_captions_.back();
  row_captions_.pop_back();
  // placed_ still points to the deleted widgets until it is rebuilt here.
  place_grid_controls(grid_input());
  set_tab_order();
}

// Resizes the boxes but does not move them; it only records their unscrolled places. The new
// places show after the next Form_Paint, which subtracts the scroll offset.
void Param1::place_grid_controls(const GridInput& in) {
  plan_ = plan_grid(in);
  placed_.clear();
  auto place = [&](QWidget* w, const Rect& r, bool sized) {
    if (!w) return;
    placed_.push_back(Placed{w, r.left, r.top});
    // At least one pixel each way, so rounding cannot make a control vanish.
    if (sized) w->resize(std::max(1, px_x(r.width)), std::max(1, px_y(r.height)));
  };

  for (int r = 0; r < m_.NumDataSets; ++r) {
    QLabel* caption = row_captions_[static_cast<std::size_t>(r)];
    caption->adjustSize();
    place(caption, plan_.row_captions[static_cast<std::size_t>(r)], false);
  }
  for (int p = 0; p < m_.ParamsPerDS; ++p) {
    for (int r = 0; r < m_.NumDataSets; ++r) {
      const int k = cells_.cell(r + 1, p);
      Rect fit = plan_.fit_boxes[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
      // The indicator must fit, whatever the platform draws it as.
      fit.width = std::max(fit.width, tw_x(cells_.fit_box(k)->sizeHint().width()));
      place(cells_.fit_box(k), fit, true);
      place(cells_.value_box(k), plan_.value_boxes[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)], true);
    }
    QLabel* head = column_captions_[static_cast<std::size_t>(p)];
    head->adjustSize();
    // Stands for the column's first value box, so that a heading is centred over the boxes and not
    // over the check box beside them.
    const Rect box{in.param_left + p * plan_.col_step, plan_.first_row_top, in.box_width,
                   in.box_height};
    place(head, Rect{centred_left(box, tw_x(head->width())), plan_.column_caption_top, 0, 0},
          false);
  }
  for (int g = 0; g < m_.GeneralParams; ++g) {
    const int k = cells_.general_cell(g);
    Rect fit = plan_.general_fit_boxes[static_cast<std::size_t>(g)];
    fit.width = std::max(fit.width, tw_x(cells_.fit_box(k)->sizeHint().width()));
    place(cells_.fit_box(k), fit, true);
    const Rect& box = plan_.general_value_boxes[static_cast<std::size_t>(g)];
    place(cells_.value_box(k), box, true);
    QLabel* caption = general_captions_[static_cast<std::size_t>(g)];
    caption->adjustSize();
    place(caption, Rect{centred_left(box, tw_x(caption->width())), plan_.general_caption_top, 0, 0},
          false);
  }
}

// Tab runs down each column of check boxes, then along the general ones, and only then through the
// value boxes in the same pattern. With two data sets, row 1 and row 2 of column 0 come before row
// 1 of column 1.
void Param1::set_tab_order() {
  std::vector<QWidget*> order;
  for (int p = 0; p < m_.ParamsPerDS; ++p)
    for (int r = 0; r < m_.NumDataSets; ++r) order.push_back(cells_.fit_box(cells_.cell(r + 1, p)));
  for (int g = 0; g < m_.GeneralParams; ++g) order.push_back(cells_.fit_box(cells_.general_cell(g)));
  for (int p = 0; p < m_.ParamsPerDS; ++p)
    for (int r = 0; r < m_.NumDataSets; ++r) order.push_back(cells_.value_box(cells_.cell(r + 1, p)));
  for (int g = 0; g < m_.GeneralParams; ++g) order.push_back(cells_.value_box(cells_.general_cell(g)));
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QLabel* Param1::row_caption(int r) const {
  // An index outside the grid gives null, which grid_input relies on for column captions.
  return r >= 0 && r < static_cast<int>(row_captions_.size()) ? row_captions_[static_cast<std::size_t>(r)] : nullptr;
}
QLabel* Param1::column_caption(int p) const {
  return p >= 0 && p < static_cast<int>(column_captions_.size()) ? column_captions_[static_cast<std::size_t>(p)] : nullptr;
}
QLabel* Param1::general_caption(int g) const {
  return g >= 0 && g < static_cast<int>(general_captions_.size()) ? general_captions_[static_cast<std::size_t>(g)] : nullptr;
}

// Gives the place in twips before scrolling, not where the widget is now; a widget outside the
// grid gives no value.
std::optional<QPoint> Param1::stored_place(const QWidget* w) const {
  for (const Placed& p : placed_)
    if (p.widget == w) return QPoint(p.left, p.top);
  return std::nullopt;
}

// ---- The parameter table --------------------------------------------------------

void Param1::Setup_paramtbl() { tolv::front::Setup_paramtbl(m_, cells_, this); }
// The qualified name reaches the free function; unqualified, the lookup would stop at this member.
int16_t Param1::Read_paramtbl() { return tolv::front::Read_paramtbl(m_, cells_, this); }
void Param1::Hide_params() { tolv::front::Hide_params(m_, cells_); }

std::optional<ParamVector> Param1::values() { return table_values(*this); }

bool Param1::has_ticked_fit_box() const {
  auto counts = [&](int k) {
    const QCheckBox* box = cells_.fit_box(k);
    return box && box->isEnabledTo(this) && box->isChecked();
  };
  for (int p = 0; p < m_.ParamsPerDS; ++p)
    for (int d = 0; d < m_.NumDataSets; ++d)
      if (counts(cells_.cell(d + 1, p))) return true;
  for (int g = 0; g < m_.GeneralParams; ++g)
    if (counts(cells_.general_cell(g))) return true;
  return false;
}

void Param1::show_active_rows() {
  for (int s = 1; s <= m_.NumDataSets && s <= kMaxSets; ++s) {
    const bool active = m_.DataSetActive(s) == -1;
    for (int p = 0; p < m_.ParamsPerDS; ++p) {
      const int k = cells_.cell(s, p);
      if (QCheckBox* box = cells_.fit_box(k)) box->setEnabled(active);
      if (QLineEdit* value = cells_.value_box(k)) value->setEnabled(active);
    }
  }
  for (int p = 2; p < m_.ParamsPerDS; ++p)
    if (is_common_column(m_, p)) {
      const int k = cells_.cell(1, p);
      if (QCheckBox* box = cells_.fit_box(k)) {
        box->setEnabled(true);
        box->show();
      }
      if (QLineEdit* value = cells_.value_box(k)) {
        value->setEnabled(true);
        value->show();
      }
    }
  Hide_params();
}

// The grid holds the start values between fits, and a new choice of active
// sets moves no slot: until the next fit a slot may still hold the value of
// the set that had its active position before.  Each active set's cells that
// show another value than their slot are taken into the slot, so the slots
// move with their own data sets; a cell that shows its slot's value leaves
// the slot at full precision.
bool Param1::take_shown_values_into_slots() {
  bool changed = false;
  for (int a = 1; a <= m_.NumActiveSets; ++a) {
    const int s = m_.ActiveSetOrigin(a);
    for (int p = 0; p < engine_columns(m_); ++p) {
      if (is_common_column(m_, p)) continue;  // one value in row 1, whatever the positions
      const QLineEdit* box = cells_.value_box(cells_.cell(s, p));
      if (!box) continue;
      const int slot = set_param_slot(p, a);
      const std::optional<double> v = read_number(box->text());
      if (v && box->text().trimmed() != format_param_value(m_.Params(slot))) {
        m_.Params(slot) = *v;
        changed = true;
      }
    }
  }
  return changed;
}

// The re-layout of the whole grid writes a provisional text into the first
// cell; that cell keeps its text when its set is not active, as every
// inactive row does (the refill passes it by).
void Param1::relayout() {
  QLineEdit* first = cells_.value_box(0);
  const QString kept = first ? first->text() : QString();
  DisplayNewFont();
  if (first && m_.DataSetActive(1) != -1) first->setText(kept);
}

void Param1::shift_rows_up(int r, int count) { shift_grid_rows_up(cells_, r, count, m_.ParamsPerDS); }

void Param1::scroll_to_origin() {
  hscroll_->setValue(0);
  vscroll_->setValue(0);
}

void Param1::focus_first_fit_box() {
  if (QCheckBox* sigma = cells_.fit_box(cells_.first_general_cell())) sigma->setFocus();
  for (int s = 1; s <= m_.NumDataSets; ++s)
    if (QCheckBox* box = cells_.fit_box(cells_.cell(s, 0)); box && box->isEnabled()) {
      box->setFocus();
      return;
    }
}

void Param1::SelectTheUsual_Click() { check_the_usual(m_, cells_); }

// ---- Geometry in twips ------------------------------------------------------------

// The frame is the placement's: before the window system has framed the
// window it is the frame of the program's other windows, so the size limits
// computed while the window loads already count the caption bar.  (Looking
// the placement up may make it; that changes nothing of the window.)
QMargins Param1::frame_margins() const {
  return WindowPlacement::of(const_cast<Param1*>(this)).frame();
}

Size Param1::outer_twips() const {
  const QSize s = geometry().marginsAdded(frame_margins()).size();
  return Size{tw_x(s.width()), tw_y(s.height())};
}

Size Param1::client_twips() const {
  // The client lies below the menu bar; measured from the window so that it
  // is right before the window's layout has run.
  const int menu = isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
  return Size{tw_x(width()), tw_y(std::max(0, height() - menu))};
}

// The client size leaves out the menu bar, so this height covers the title bar, borders and menu
// bar together.
int Param1::frame_height_twips() const { return outer_twips().height - client_twips().height; }

// The size limits of the grid IN in the window's present frame, which they
// count.
void Param1::compute_size_limits(const GridInput& in) {
  limits_frame_ = frame_height_twips();
  limits_ = size_limits(plan_, in, limits_frame_);
}

// What the frame adds to the window's own size.
QSize Param1::frame_extra() const { return geometry().marginsAdded(frame_margins()).size() - geometry().size(); }

void Param1::resize_outer_twips(Size size) {
  const QSize extra = frame_extra();
  const QSize target(px_x(size.width) - extra.width(), px_y(size.height) - extra.height());
  if (target != this->size()) resize(target);
}

void Param1::update_minimum_size() {
  const QSize extra = frame_extra();
  setMinimumSize(std::max(0, px_x(limits_.min_width) - extra.width()),
                 std::max(0, px_y(limits_.min_height) - extra.height()));
}

// ---- Font and re-layout --------------------------------------------------------------

void Param1::measure_boxes(const QFont& font) {
  const QFontMetrics fm(font);
  box_height_ = tw_y(fm.height()) + 120;
  // The box is made wide enough for a signed number in exponent form, in the font being measured.
  box_width_ = tw_x(fm.horizontalAdvance(QStringLiteral("+0.0000E+00")));
}

void Param1::set_grid_font(const QFont& font) {
  setFont(font);
  // setFont on the window passes down to its children, so the menu bar is given back its own font
  // here and the check boxes theirs below.
  menuBar()->setFont(QApplication::font(menuBar()));
  for (QLabel* l : row_captions_) l->setFont(font);
  for (QLabel* l : column_captions_) l->setFont(font);
  for (QLabel* l : general_captions_) l->setFont(font);
  for (QLineEdit* v : cells_.Param)
    if (v) v->setFont(font);
  for (QCheckBox* c : cells_.PFit)
    if (c) c->setFont(design_font());
  measure_boxes(font);
}

void Param1::SetIniFormFont() {
  QFont font(m_.FontName.trimmed());
  font.setPointSizeF(m_.FontSize > 0 ? m_.FontSize : 10);
  font.setItalic(m_.FontItalic != 0);
  font.setBold(m_.FontBold != 0);
  font.setUnderline(m_.FontUnderline != 0);
  font.setStrikeOut(m_.FontStrike != 0);
  apply_place(this, WindowPlace{m_.ParamWindowTop, m_.ParamWindowLeft, m_.ParamWindowHeight,
                                m_.ParamWindowWidth});
  set_grid_font(font);
  FocusAfterPaint = 0;
  DisplayNewFont();
  opening_ = true;
  show_every_row();
}

// A stored height may be that of a session with fewer data sets (or none):
// the window opens tall enough for every row, as far as the screen allows.
void Param1::show_every_row() {
  // Compared in pixels, as the repaint decides on the scroll bar.
  if (px_y(outer_twips().height) >= px_y(limits_.max_height)) return;
  WindowPlace place = place_of(this);
  place.Height = limits_.max_height;
  keep_inside(place, desktop::available_area_twips());
  apply_place(this, place);
  Form_Resize();
}

void Param1::DisplayNewFont() {
  const GridInput in = grid_input();
  place_grid_controls(in);
  if (QLineEdit* first = cells_.value_box(0)) first->setText(QStringLiteral("0.0000"));
  Setup_paramtbl();
  Hide_params();
  compute_size_limits(in);
  update_minimum_size();
  Form_Resize();
}

void Param1::apply_chosen_font(const QFont& chosen) {
  {
    // The grid goes back to its top left corner. Blocked signals keep scroll_changed from painting
    // the old layout in between.
    const QSignalBlocker hb(hscroll_);
    const QSignalBlocker vb(vscroll_);
    hscroll_->setValue(0);
    vscroll_->setValue(0);
  }
  // A font sized in pixels reports a point size of -1 and gets 10 points; 24 becomes 18 and 6
  // becomes 8.
  QFont font = chosen;
  // The font dialog offers sizes 8 to 18 only.
  font.setPointSizeF(std::clamp(font.pointSizeF() > 0 ? font.pointSizeF() : 10.0, 8.0, 18.0));
  set_grid_font(font);
  // Asks the next Form_Paint to put the focus on the first usable check box, once.
  FocusAfterPaint = -1;
  DisplayNewFont();
}

void Param1::SetFont_Click() {
  const QLineEdit* first = cells_.value_box(0);
  const QFont current = first ? first->font() : font();
  std::optional<QFont> chosen;
  // An installed chooser takes the place of the dialog, and returning no font counts as
  // cancelling.
  if (font_chooser()) {
    chosen = font_chooser()(current);
  } else {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, current, this, QStringLiteral("Change Display Font"));
    if (ok) chosen = f;
  }
  if (!chosen) return;  // cancelled: nothing changes
  apply_chosen_font(*chosen);
}

// ---- Resize, repaint and scrolling ------------------------------------------------------

void Param1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Until load has finished there are no limits to apply, so earlier resize events only reach the
  // base class.
  if (loaded_) Form_Resize();
}

void Param1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && loaded_) Form_Resize();
}

void Param1::Form_Resize() {
  if (in_resize_) return;
  in_resize_ = true;
  const WindowState state = isMinimized()   ? WindowState::Minimised
                            : isMaximized() ? WindowState::Maximised
                                            : WindowState::Normal;
  if (state == WindowState::Minimised) {
    if (Fitting* log = fit_log()) log->hide();
    in_resize_ = false;
    return;
  }
  const Size now = outer_twips();
  const Size wanted = apply_size_limits(now, limits_, state);
  // Just back from maximised the window still has its maximised size (and
  // place): resizing it from there would keep it where it was maximised.
  // The normal geometry is on its way and brings the next resize.
  if (wanted != now && !WindowPlacement::of(this).restoring()) resize_outer_twips(wanted);
  const Size size = outer_twips();
  const ScrollSteps v = scroll_steps(limits_.max_height, size.height);
  const ScrollSteps h = scroll_steps(limits_.max_width, size.width);
  {
    const QSignalBlocker vb(vscroll_);
    const QSignalBlocker hb(hscroll_);
    vscroll_->setRange(0, v.max);
    vscroll_->setPageStep(v.large_change);
    vscroll_->setSingleStep(v.small_change);
    hscroll_->setRange(0, h.max);
    hscroll_->setPageStep(h.large_change);
    hscroll_->setSingleStep(h.small_change);
  }
  Form_Paint();
  if (Fitting* log = fit_log(); log && isVisible()) log->setVisible(true);
  in_resize_ = false;
  if (opening_) finish_opening();
}

// The window may open before the window system has framed it, its frame
// then guessed; its largest useful height counts the frame, so a frame that
// turns out otherwise gives new limits, and the window grows again to show
// every row.
void Param1::finish_opening() {
  if (isVisible() && !WindowPlacement::of(this).correction_pending()) opening_ = false;
  if (frame_height_twips() == limits_frame_) return;
  compute_size_limits(grid_input());
  update_minimum_size();
  show_every_row();
}

void Param1::Form_Paint() {
  // Updates are held back while the controls move, so the grid appears in its new place in one
  // step.
  client_->setUpdatesEnabled(false);
  const Size outer = outer_twips();
  const Size client = client_twips();
  const int bar_h = design::kHScrollHeight;
  const int bar_w = design::kVScrollWidth;
  int vscroll_height = client.height;
  // Compared in pixels: a size snapped to the largest useful size in twips
  // may come back a few twips short after the round trip through pixels.
  if (px_x(outer.width) >= px_x(limits_.max_width)) {
    // Setting the value to 0 would otherwise call scroll_changed and paint again from within this
    // paint.
    const QSignalBlocker b(hscroll_);
    hscroll_->setEnabled(false);
    hscroll_->hide();
    hscroll_->setValue(0);
  } else {
    hscroll_->setEnabled(true);
    hscroll_->show();
    hscroll_->setGeometry(0, px_y(client.height - bar_h), px_x(client.width), px_y(bar_h));
    // The vertical bar ends where the horizontal one begins, so the two do not overlap in the
    // corner.
    vscroll_height = client.height - bar_h;
  }
  if (px_y(outer.height) >= px_y(limits_.max_height)) {
    const QSignalBlocker b(vscroll_);
    vscroll_->setEnabled(false);
    vscroll_->hide();
    vscroll_->setValue(0);
  } else {
    vscroll_->setEnabled(true);
    vscroll_->show();
  }
  vscroll_->setGeometry(px_x(client.width - bar_w), 0, px_x(bar_w), px_y(std::max(0, vscroll_height)));

  const int v = vscroll_->value();
  const int h = hscroll_->value();
  // Each move starts from the unscrolled place, so rounding errors do not add up over many
  // scrolls. A control at 732 with an offset of 500 is moved to 232 twips.
  for (const Placed& p : placed_) p.widget->move(px_x(p.left - h), px_y(p.top - v));
  client_->setUpdatesEnabled(true);

  if (FocusAfterPaint == -1) {
    FocusAfterPaint = 0;
    // The general box takes the focus first and keeps it if column 0 has no enabled box. Passing
    // through it also gives a box that already had the focus a new FocusIn, and so a freshly
    // placed frame.
    if (QCheckBox* sigma = cells_.fit_box(cells_.first_general_cell())) sigma->setFocus();
    if (QCheckBox* first = first_enabled_fit_box_of_column0()) first->setFocus();
  }
}

QCheckBox* Param1::first_enabled_fit_box_of_column0() const {
  for (int s = 1; s <= m_.NumDataSets; ++s) {
    QCheckBox* box = cells_.fit_box(cells_.cell(s, 0));
    // Enabled is judged only up to the client area, so a box still counts while the window itself
    // is disabled.
    if (box && box->isEnabledTo(client_)) return box;
  }
  return nullptr;
}

// Returns -1 for null and for other widgets, so a focused value box is not treated as a check box.
int Param1::fit_box_index(const QObject* o) const {
  for (std::size_t i = 0; i < cells_.PFit.size(); ++i)
    if (cells_.PFit[i] && cells_.PFit[i] == o) return static_cast<int>(i);
  return -1;
}

void Param1::scroll_changed() {
  // The frame is not listed in placed_, so Form_Paint would leave it behind at the old position.
  if (shape_->isVisible()) shape_->hide();
  // Only a focused check box is handled specially: the focus is parked on a value box during the
  // move and then given back. A focused value box simply moves with the grid.
  const int focused = fit_box_index(QApplication::focusWidget());
  if (focused >= 0)
    if (QLineEdit* park = cells_.value_box(cells_.first_general_cell())) park->setFocus();
  Form_Paint();
  if (focused >= 0) {
    shape_->hide();
    cells_.fit_box(focused)->setFocus();
    // The focus frame follows the box to its new place.
    show_focus_frame(cells_.fit_box(focused));
  }
}

void Param1::show_focus_frame(QCheckBox* box) {
  if (!box) return;
  const QRect g = box->geometry();
  // The frame stands out 2 pixels at the sides and 1 above and below: a box at (32, 32) of 12 by
  // 24 gets a frame at (30, 31) of 16 by 26.
  shape_->setGeometry(g.x() - 2, g.y() - 1, g.width() + 4, g.height() + 2);
  shape_->raise();
  shape_->show();
}

bool Param1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (auto* box = qobject_cast<QCheckBox*>(watched)) {
    if (t == QEvent::FocusIn) show_focus_frame(box);
    if (t == QEvent::FocusOut) shape_->hide();
  } else if (auto* value = qobject_cast<QLineEdit*>(watched)) {
    // Typing replaces the value.  The selection waits for the click that
    // gave the focus to end; a box the focus only passed through (the
    // scroll handler parks it on sigma's box) is left unselected.
    if (t == QEvent::FocusIn)
      QTimer::singleShot(0, value, [value] {
        // The box is the timer's context object, so the call is dropped if the box is deleted
        // before it comes due.
        if (value->hasFocus()) value->selectAll();
      });
    if (t == QEvent::ShortcutOverride) {
      // Ctrl+A belongs to the menu's "Check All DeltaY, LnA + Sigma".
      auto* key = static_cast<QKeyEvent*>(event);
      // Stopping the event here keeps the line edit from claiming the key, which then goes to the
      // menu's shortcut.
      if (key->matches(QKeySequence::SelectAll)) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void Param1::closeEvent(QCloseEvent* event) {
  // The exit question, and on yes the settings and the end of the program.
  if (close_request() && close_request()(this))
    event->accept();
  else
    event->ignore();
}

// ---- Save ListFile ----------------------------------------------------------------

void Param1::MakeListFile_Click() {
  const BackToWorkingFolder back_home(m_);
  const desktop::FileDialogRequest request =
      save_request(QStringLiteral("New ListFile Name"), QStringLiteral("ListFile | *.*"), QStringLiteral("*.*"));
  const std::optional<QString> chosen = choose_file_to_write(
      request, m_, {QStringLiteral("ListFile Error"), QStringLiteral("Please Use Another Name.")}, this);
  if (!chosen) return;
  const QString path = *chosen;

  // Every loaded data file, in loaded order, as a fit-file lists them.
  QByteArray text;
  for (int i = 0; i < m_.NumDataSets; ++i) text += m_.FileNames(i).trimmed().toLocal8Bit() + "\r\n";
  const files::WriteOutcome outcome = write_whole_file(path, text);
  if (!outcome.written()) {
    desktop::exclamation(QStringLiteral("Error Writing ListFile ") + path + QStringLiteral("!\n\r") +
                             reason_of(outcome),
                         QStringLiteral("ListFile Error"), this);
    return;
  }
  append_output_lines({QString(), QStringLiteral("Created ListFile: ") + path, QString()});
}

}  // namespace tolv::front
