// "Plot Scales": whether plots show scaled or direct values, one twin dialog
// for the concentrations (ScConc) and one for the deviations (ScDevs).
// OK takes the choice; the close box leaves the setting as it was.
#pragma once

#include <cstdint>

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace tolv::front {

class PlotScales : public QDialog {
  Q_OBJECT
 public:
  enum class Values { Concentrations, Deviations };

  // SCALED: the current flag (-1 scaled, 0 direct).
  PlotScales(Values values, int32_t scaled, QWidget* parent = nullptr);

  // After OK: -1 for scaled values, 0 for direct ones.
  int32_t chosen() const;

  QRadioButton* scaled_option() const { return scaled_; }
  QRadioButton* direct_option() const { return direct_; }
  QPushButton* ok_button() const { return ok_; }

 private:
  QRadioButton* scaled_ = nullptr;
  QRadioButton* direct_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tolv::front
