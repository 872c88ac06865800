// "Dependent Variable Offsets": whether plotted concentrations are corrected
// by each data set's current DeltaY.  OK takes the choice; the close box
// leaves the setting as it was.
#pragma once

#include <cstdint>

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace tolv::front {

class ChVarOff : public QDialog {
  Q_OBJECT
 public:
  // CORRECT: the current flag (non-zero: corrected).
  explicit ChVarOff(int32_t correct, QWidget* parent = nullptr);

  // After OK: -1 for YES, 0 for NO.
  int32_t chosen() const;

  QRadioButton* no_option() const { return no_; }
  QRadioButton* yes_option() const { return yes_; }
  QPushButton* ok_button() const { return ok_; }

 private:
  QRadioButton* no_ = nullptr;
  QRadioButton* yes_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tolv::front
