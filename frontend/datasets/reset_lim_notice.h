// The notice "Reseting Global Limits": shown when a command switches off
// global limits that were set, so the user knows the cut is gone.
#pragma once

#include <QDialog>

class QPushButton;
class QLabel;

namespace tolv::front {

class ResetLim : public QDialog {
  Q_OBJECT
 public:
  explicit ResetLim(QWidget* opener);

  static const QString kText;
  QLabel* text_box() const { return text_; }
  QPushButton* ok_button() const { return ok_; }

 private:
  QLabel* text_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Shows the notice modally, centred over OPENER just below its top.
void show_reset_lim_notice(QWidget* opener);

}  // namespace tolv::front
