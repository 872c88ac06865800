// The concentration units of the plot labels, asked once before the first
// fit: none, interference fringes or absorbance units.
#pragma once

#include <array>

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace tolv::front {

class setunits : public QDialog {
  Q_OBJECT
 public:
  explicit setunits(QWidget* parent = nullptr);

  // 0 none, 1 fringe, 2 absorbance: the selected option.
  int units() const;
  // The point editor's label for UNITS: " ", "(fringe)" or "(AU)".
  static QString units_label(int units);

  QRadioButton* option(int i) const { return options_[i]; }
  QPushButton* ok_button() const { return ok_; }

 private:
  std::array<QRadioButton*, 3> options_{};
  QPushButton* ok_ = nullptr;
};

}  // namespace tolv::front
