// "Convert Sigma to MW": the factor by which the base sigma is divided to
// give the molecular weight.  OK takes a finite, positive number; anything
// else is refused with a message and the old factor shown again, since the
// moments would otherwise hold infinite or sign-flipped molecular weights.
// The close box keeps the old factor.
#pragma once

#include <optional>

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tolv::front {

class Sigma2MW : public QDialog {
  Q_OBJECT
 public:
  explicit Sigma2MW(double factor, QWidget* parent = nullptr);

  // After OK: the new factor.
  double chosen() const { return factor_; }

  // The factor a text gives, or nothing when it is no usable factor.
  static std::optional<double> read_factor(const QString& text);

  QLineEdit* factor_box() const { return box_; }
  QPushButton* ok_button() const { return ok_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void take_factor();

  double factor_;
  QLineEdit* box_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tolv::front
