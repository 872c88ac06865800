// "Set Plot Colors": the ten palette colours, edited with red, green and
// blue sliders, and the palette colour of each curve number 1..50, chosen
// singly with option buttons or by four presets.
//
// Every change is made at once in the plot state.  Cancel puts back the
// colour indices and components the dialog opened with; OK and the close box
// keep the changes.  However the dialog closes, the palette is rebuilt from
// its components.
#pragma once

#include <array>
#include <cstdint>

#include <QColor>
#include <QDialog>
#include <QPushButton>

class QAction;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace tolv::front {

struct PlotState;

// A widget that shows one colour.
template <typename Base>
class ColorShown : public Base {
 public:
  using Base::Base;
  void set_color(const QColor& c) {
    color_ = c;
    this->update();
  }
  QColor color() const { return color_; }

 private:
  QColor color_;
};

// A graphical button filled with its colour.
class ColorSwatch : public ColorShown<QPushButton> {
 public:
  explicit ColorSwatch(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The preview of the colour being edited: a rounded rectangle filled with it.
class ColorPreview : public ColorShown<QWidget> {
 public:
  explicit ColorPreview(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class SetColor2 : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCurves = 50;
  static constexpr int kColors = 10;
  static constexpr int kCurvesPerTab = 10;

  explicit SetColor2(PlotState& ps, QWidget* parent = nullptr);

  // The palette colour being edited, 0..9 (C1..C10).
  int current_color() const { return current_; }

  // Presets: curve numbers 1..25 to C1 and 26..50 to C2; ten at a time to
  // C1..C5; n to index n mod 10; the built-in palette (indices unchanged).
  void Set25B25R_Click();
  void SetByTens_Click();
  void SetDefaultColors_Click();
  void UseDefColors_Click();
  void CancelColors_Click();

  QTabWidget* tabs() const { return tabs_; }
  // The option button of COLUMN (1..10, C1..C10) in ROW (0..49).
  QRadioButton* option(int row, int column) const;
  ColorSwatch* swatch(int k) const { return swatches_[static_cast<std::size_t>(k)]; }
  ColorPreview* preview() const { return preview_; }
  QLabel* current_color_label() const { return current_label_; }
  QSlider* slider(int component) const { return sliders_[static_cast<std::size_t>(component)]; }
  QPushButton* ok_button() const { return ok_; }
  QPushButton* cancel_button() const { return cancel_; }
  QAction* preset(int i) const { return presets_[static_cast<std::size_t>(i)]; }

  void done(int result) override;

 protected:
  // Escape is Cancel; only the close box keeps the changes as OK does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build_curve_tabs();
  void build_palette_editor(QWidget* column);
  void select_color_options();
  void assign(int curve, int index);
  void edit_color(int k);
  void slider_moved(int component, int value);
  void show_current_color();

  PlotState& ps_;
  int current_ = 0;
  std::array<int16_t, kColors + 1> saved_red_{};
  std::array<int16_t, kColors + 1> saved_green_{};
  std::array<int16_t, kColors + 1> saved_blue_{};
  QTabWidget* tabs_ = nullptr;
  std::array<std::array<QRadioButton*, kColors>, kCurves> options_{};
  std::array<ColorSwatch*, kColors> swatches_{};
  ColorPreview* preview_ = nullptr;
  QLabel* current_label_ = nullptr;
  std::array<QSlider*, 3> sliders_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::array<QAction*, 4> presets_{};
};

}  // namespace tolv::front
