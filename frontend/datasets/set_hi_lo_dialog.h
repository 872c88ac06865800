// The dialog "Set Global Limits": the low and high concentration limits.
// Cancel is the default button, so Enter leaves everything as it was; OK
// takes the two limits only when both read as numbers in order.
#pragma once

#include <optional>

#include <QDialog>

#include "datasets/global_limits.h"

class QLineEdit;
class QPushButton;

namespace tolv::front {

class SetHiLo : public QDialog {
  Q_OBJECT
 public:
  SetHiLo(const GlobalLimits& current, QWidget* parent = nullptr);

  // The limits OK accepted; nothing after Cancel or the close box.
  const std::optional<GlobalLimits>& chosen() const { return chosen_; }

  QLineEdit* LoLimit() const { return lo_; }
  QLineEdit* HiLimit() const { return hi_; }
  QPushButton* IsCancel() const { return cancel_; }
  QPushButton* IsDone() const { return ok_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void IsDone_Click();

  QLineEdit* lo_ = nullptr;
  QLineEdit* hi_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::optional<GlobalLimits> chosen_;
};

}  // namespace tolv::front
