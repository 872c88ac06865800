/*
 * Lets the user give each curve one of ten palette colours and mix those colours with sliders.
 * Every change goes straight into the plot state that was passed in, so OK has nothing to copy.
 * The constructor therefore saves the indices and colour components, and CancelColors_Click puts
 * them back before closing. The grid, the presets and the store meet in assign, and the editor
 * works on the one colour held in current_. Every way of closing ends in done, which rebuilds the
 * packed colours.
 */
#include "plots/dialogs/set_color2.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "plots/curve_style.h"
#include "plots/dialogs/plot_dialog_style.h"
#include "plots/plot_palette.h"
#include "plots/plot_state.h"
#include "twips.h"

namespace tolv::front {

namespace {

// Columns and rows of the curve grid lie 360 twips apart.
constexpr int kGridPitchTwips = 360;

// Horizontal and vertical pitch are converted separately, because the screen's twips per pixel may
// differ between the two directions.
int grid_pitch_x() { return desktop::twips_to_pixels_x(kGridPitchTwips); }
int grid_pitch_y() { return desktop::twips_to_pixels_y(kGridPitchTwips); }

// Column K (1..10) of the grid stands for palette index K mod 10.
int index_of_column(int column) { return column % 10; }
// The reverse of index_of_column: 3 stays 3 and 0 becomes column 10. Anything outside 1..9 also
// lands on column 10, so the result is always a column that exists.
int column_of_index(int index) { return index >= 1 && index <= 9 ? index : 10; }

QString color_name(int k) { return QStringLiteral("C%1").arg(k); }

QLabel* centred_label(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  // The same width as the option buttons, so that the header captions stand exactly above their
  // columns.
  label->setFixedWidth(grid_pitch_x());
  return label;
}

}  // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : ColorShown<QPushButton>(parent) {
  setFixedSize(desktop::twips_to_pixels_x(420), desktop::twips_to_pixels_y(300));
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
  // The button draws itself first; the fill then leaves a 4 pixel rim, so its edge and pressed
  // look stay visible.
  QPushButton::paintEvent(event);
  QPainter p(this);
  p.fillRect(rect().adjusted(4, 4, -4, -4), color());
}

ColorPreview::ColorPreview(QWidget* parent) : ColorShown<QWidget>(parent) {
  setFixedSize(desktop::twips_to_pixels_x(900), desktop::twips_to_pixels_y(600));
}

void ColorPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::black);
  p.setBrush(color());
  // The inset of one pixel keeps the outline from being cut off at the widget's edge.
  p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

SetColor2::SetColor2(PlotState& ps, QWidget* parent) : QDialog(parent), ps_(ps) {
  setObjectName(QStringLiteral("SetColor2"));
  setWindowTitle(QStringLiteral("Set Plot Colors"));
  use_fixed_dialog_frame(*this);
  // Colours and indices left out of their ranges by an old settings file
  // would show no option or slider; they are held as the settings reader
  // holds them.
  hold_palette_to_bounds(ps_);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* bar = new QMenuBar(this);
  // The handlers are connected by position further down, so the order of these entries must match
  // the order of the connect calls.
  const std::array<std::pair<const char*, const char*>, 4> preset_items{
      {{"Set25B25R", "&Half+Half"},
       {"SetByTens", "&By10s"},
       {"SetDefaultColors", "&Default Increment"},
       {"UseDefColors", "Default &Colors"}}};
  for (std::size_t i = 0; i < preset_items.size(); ++i) {
    presets_[i] = bar->addAction(QString::fromLatin1(preset_items[i].second));
    presets_[i]->setObjectName(QString::fromLatin1(preset_items[i].first));
  }
  connect(presets_[0], &QAction::triggered, this, &SetColor2::Set25B25R_Click);
  connect(presets_[1], &QAction::triggered, this, &SetColor2::SetByTens_Click);
  connect(presets_[2], &QAction::triggered, this, &SetColor2::SetDefaultColors_Click);
  connect(presets_[3], &QAction::triggered, this, &SetColor2::UseDefColors_Click);
  layout->setMenuBar(bar);

  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  build_curve_tabs();
  columns->addWidget(tabs_);
  auto* editor_column = new QWidget(this);
  build_palette_editor(editor_column);
  columns->addWidget(editor_column, 0, Qt::AlignTop);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("ColorSet"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelColors"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &SetColor2::CancelColors_Click);

  // The copies Cancel puts back.
  for (int n = 1; n <= kCurves; ++n) ps_.SavedColorIndex(n) = ps_.SetColorIndex(n);
  // Taken after the palette was held to its bounds, so Cancel restores the corrected values. The
  // packed colours need no copy, because done rebuilds them from the components.
  for (int k = 1; k <= kColors; ++k) {
    saved_red_[static_cast<std::size_t>(k)] = ps_.PalRed(k);
    saved_green_[static_cast<std::size_t>(k)] = ps_.PalGreen(k);
    saved_blue_[static_cast<std::size_t>(k)] = ps_.PalBlue(k);
  }
  // The swatches must have their colours before edit_color runs, since the editor reads its colour
  // from the swatch.
  for (int k = 0; k < kColors; ++k) swatch(k)->set_color(rgb_color(ps_.PlotColor(k + 1)));
  edit_color(0);
  select_color_options();
  move(desktop::twips_to_pixels_x(45), desktop::twips_to_pixels_y(615));
}

// Builds one tab per group of kCurvesPerTab curves, each with a header line and one row of options
// per curve. Row r counts from 0 across all tabs and is used in object names and in options_,
// while the user sees r + 1.
void SetColor2::build_curve_tabs() {
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  tabs_->setUsesScrollButtons(false);
  for (int t = 0; t < kCurves / kCurvesPerTab; ++t) {
    auto* page = new QWidget(tabs_);
    auto* rows = new QVBoxLayout(page);
    rows->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(centred_label(QString(), page));
    for (int k = 1; k <= kColors; ++k) header->addWidget(centred_label(color_name(k), page));
    rows->addLayout(header);
    for (int j = 0; j < kCurvesPerTab; ++j) {
      const int r = t * kCurvesPerTab + j;
      auto* frame = new QFrame(page);
      frame->setObjectName(QStringLiteral("Frame1_%1").arg(r));
      frame->setFixedHeight(grid_pitch_y());
      auto* line = new QHBoxLayout(frame);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(0);
      QLabel* number = centred_label(QString::number(r + 1), frame);
      number->setObjectName(QStringLiteral("DSnumb_%1").arg(r));
      line->addWidget(number);
      // One group per row makes the options exclusive within a curve only.
      auto* group = new QButtonGroup(frame);
      for (int k = 1; k <= kColors; ++k) {
        auto* option = new QRadioButton(frame);
        option->setObjectName(QStringLiteral("Option%1_%2").arg(k).arg(r));
        option->setFixedWidth(grid_pitch_x());
        option->setToolTip(QStringLiteral("%1 for curve %2").arg(color_name(k)).arg(r + 1));
        // The button's id is its column number, which is what idClicked delivers below.
        group->addButton(option, k);
        line->addWidget(option);
        options_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)] = option;
      }
      // idClicked comes from user clicks and not from setChecked, so assign can tick an option
      // without being called again. Column 10 is passed on as index 0.
      connect(group, &QButtonGroup::idClicked, this,
              [this, r](int column) { assign(r + 1, index_of_column(column)); });
      rows->addWidget(frame);
    }
    rows->addStretch();
    tabs_->addTab(page, QStringLiteral("%1-%2").arg(t * kCurvesPerTab + 1).arg((t + 1) * kCurvesPerTab));
  }
}

// Builds the right-hand side: ten swatches that pick the colour to edit, and below them its name,
// a preview and three sliders.
void SetColor2::build_palette_editor(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Plot Colors"), column), 0, Qt::AlignHCenter);
  auto* swatches = new QGridLayout;
  for (int k = 0; k < kColors; ++k) {
    auto* button = new ColorSwatch(column);
    button->setObjectName(QStringLiteral("QuickPal_%1").arg(k));
    button->setToolTip(QStringLiteral("Edit %1").arg(color_name(k + 1)));
    connect(button, &QPushButton::clicked, this, [this, k] { edit_color(k); });
    auto* label = new QLabel(color_name(k + 1), column);
    // Two blocks of five, each taking a label column and a button column: k = 7 (C8) goes to row 2
    // with its label in column 2 and its button in column 3.
    const int row = k % 5;
    const int col = (k / 5) * 2;
    swatches->addWidget(label, row, col, Qt::AlignRight);
    swatches->addWidget(button, row, col + 1);
    swatches_[static_cast<std::size_t>(k)] = button;
  }
  layout->addLayout(swatches);

  auto* editor = new QGroupBox(column);
  auto* editor_layout = new QGridLayout(editor);
  current_label_ = new QLabel(editor);
  current_label_->setObjectName(QStringLiteral("CurrColor"));
  preview_ = new ColorPreview(editor);
  preview_->setObjectName(QStringLiteral("Shape1"));
  editor_layout->addWidget(current_label_, 0, 0, Qt::AlignCenter);
  editor_layout->addWidget(preview_, 0, 1, Qt::AlignCenter);
  const std::array<const char*, 3> names{"R", "G", "B"};
  for (int c = 0; c < 3; ++c) {
    auto* slider = new QSlider(Qt::Horizontal, editor);
    slider->setObjectName(QStringLiteral("Slider%1").arg(c + 1));
    // One colour component; the range also guarantees that slider_moved's cast to 16 bits loses
    // nothing.
    slider->setRange(0, 255);
    // Only the user's moves edit the colour: the dialog's own settings of the
    // sliders are made with their signals blocked.
    connect(slider, &QSlider::valueChanged, this, [this, c](int v) { slider_moved(c, v); });
    editor_layout->addWidget(new QLabel(QString::fromLatin1(names[static_cast<std::size_t>(c)]), editor),
                             c + 1, 0, Qt::AlignRight);
    editor_layout->addWidget(slider, c + 1, 1);
    sliders_[static_cast<std::size_t>(c)] = slider;
  }
  layout->addWidget(editor);
  layout->addStretch();
}

// ROW counts from 0 and COLUMN from 1, so curve n's row is n - 1 and only the column is shifted
// here.
QRadioButton* SetColor2::option(int row, int column) const {
  return options_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)];
}

// Ticks the option that matches each curve's stored index; the grid must have been built already.
void SetColor2::select_color_options() {
  for (int n = 1; n <= kCurves; ++n) option(n - 1, column_of_index(ps_.SetColorIndex(n)))->setChecked(true);
}

// Sets the store and the grid together, so that they cannot disagree. After a click the option is
// already ticked; the presets rely on this call to tick it.
void SetColor2::assign(int curve, int index) {
  ps_.SetColorIndex(curve) = static_cast<int16_t>(index);
  option(curve - 1, column_of_index(index))->setChecked(true);
}

// K counts from 0, as the swatches do; the store's entry for the same colour is k + 1.
void SetColor2::edit_color(int k) {
  current_ = k;
  show_current_color();
}

// Loads the editor from the current swatch, not from the store, so the swatch has to be up to date
// before this is called.
void SetColor2::show_current_color() {
  const QColor c = swatch(current_)->color();
  current_label_->setText(color_name(current_ + 1));
  preview_->set_color(c);
  const std::array<int, 3> components{c.red(), c.green(), c.blue()};
  for (int i = 0; i < 3; ++i) {
    // Blocks one slider for one pass of the loop. Without it, setValue would run slider_moved and
    // write to the store as if the user had moved it.
    const QSignalBlocker quiet(sliders_[static_cast<std::size_t>(i)]);
    sliders_[static_cast<std::size_t>(i)]->setValue(components[static_cast<std::size_t>(i)]);
  }
}

// Changes one component of the current colour, packs all three again and shows the result in the
// swatch and the preview. The store changes with every slider step, not on OK.
void SetColor2::slider_moved(int component, int value) {
  const int k = current_ + 1;
  const auto v = static_cast<int16_t>(value);
  if (component == 0) ps_.PalRed(k) = v;
  if (component == 1) ps_.PalGreen(k) = v;
  if (component == 2) ps_.PalBlue(k) = v;
  ps_.PlotColor(k) = color_value(ps_.PalRed(k), ps_.PalGreen(k), ps_.PalBlue(k));
  const QColor c = rgb_color(ps_.PlotColor(k));
  swatch(current_)->set_color(c);
  preview_->set_color(c);
}

void SetColor2::Set25B25R_Click() {
  // Curves 1 to 25 take C1 and the rest C2.
  for (int n = 1; n <= kCurves; ++n) assign(n, n <= 25 ? 1 : 2);
}

void SetColor2::SetByTens_Click() {
  // Blocks of ten share a colour: curves 1 to 10 get (n - 1) / 10 + 1 = 1, curve 11 gets 2 and
  // curve 50 gets 5.
  for (int n = 1; n <= kCurves; ++n) assign(n, (n - 1) / 10 + 1);
}

void SetColor2::SetDefaultColors_Click() {
  // Cycles through the palette: curve 13 gets index 3, and curves 10 and 20 get index 0, which the
  // grid shows in column 10.
  for (int n = 1; n <= kCurves; ++n) assign(n, n % 10);
}

void SetColor2::UseDefColors_Click() {
  use_builtin_palette(ps_);
  // Refreshes the swatches before the editor, which reads from them; the colour being edited stays
  // selected.
  for (int k = 0; k < kColors; ++k) swatch(k)->set_color(rgb_color(ps_.PlotColor(k + 1)));
  show_current_color();
}

// Restores the store from the copies made in the constructor. This must come before reject,
// because reject leads to done, which computes the packed colours from the restored components.
void SetColor2::CancelColors_Click() {
  for (int n = 1; n <= kCurves; ++n) ps_.SetColorIndex(n) = ps_.SavedColorIndex(n);
  for (int k = 1; k <= kColors; ++k) {
    ps_.PalRed(k) = saved_red_[static_cast<std::size_t>(k)];
    ps_.PalGreen(k) = saved_green_[static_cast<std::size_t>(k)];
    ps_.PalBlue(k) = saved_blue_[static_cast<std::size_t>(k)];
  }
  reject();
}

// QDialog answers Escape by calling reject directly, which would close the dialog without
// restoring anything. Plain Escape is therefore sent through Cancel, and all other keys keep their
// usual handling.
void SetColor2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelColors_Click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SetColor2::done(int result) {
  // However the dialog closes (OK, Cancel or the close box), the palette
  // follows its components.
  rebuild_palette(ps_);
  QDialog::done(result);
}

}  // namespace tolv::front
