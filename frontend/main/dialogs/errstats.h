// The question after every uninterrupted fit: are full error statistics
// (confidence limits and residual plots) wanted?  NO is preselected, since
// the limits search takes much longer than the fit.
#pragma once

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace tolv::front {

class Errstats : public QDialog {
  Q_OBJECT
 public:
  explicit Errstats(QWidget* parent = nullptr);

  // 1 for YES, 0 for NO; valid once the dialog has closed.  A dialog closed
  // through its window's close button answers NO: the fit command must not
  // run the long search on an answer the user never gave.
  int answer() const { return answer_; }

  QRadioButton* no_option() const { return no_; }
  QRadioButton* yes_option() const { return yes_; }
  QPushButton* ok_button() const { return ok_; }

 protected:
  void reject() override;

 private:
  QRadioButton* no_ = nullptr;
  QRadioButton* yes_ = nullptr;
  QPushButton* ok_ = nullptr;
  int answer_ = 0;
};

}  // namespace tolv::front
