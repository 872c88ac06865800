/*
 * Builds a small dialog around one number and decides when that number may change. The constructor
 * fills the box from factor_, and a click on OK goes to take_factor, which parses the text through
 * read_factor. A good value is stored and closes the dialog; a bad one leaves factor_ alone and
 * the dialog open. Nothing else writes factor_ after construction.
 */
#include "plots/dialogs/sigma2mw.h"

#include <cmath>

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/number_text.h"
#include "dialogs.h"
#include "plots/dialogs/plot_dialog_style.h"

namespace tolv::front {

std::optional<double> Sigma2MW::read_factor(const QString& text) {
  const std::optional<double> v = read_number(text);
  // A NaN would pass the <= 0 test, since comparisons with NaN are false, so isfinite has to catch
  // it along with infinity.
  if (!v || !std::isfinite(*v) || *v <= 0) return std::nullopt;
  return v;
}

Sigma2MW::Sigma2MW(double factor, QWidget* parent) : QDialog(parent), factor_(factor) {
  setObjectName(QStringLiteral("Sigma2MW"));
  setWindowTitle(QStringLiteral("Convert Sigma to MW"));
  use_fixed_dialog_frame(*this);

  auto* layout = new QVBoxLayout(this);
  // The layout holds the dialog at its size hint, so it cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* text = new QLabel(
      QStringLiteral("Divide the base Sigma by this factor to yield the Molecular Weight."), this);
  text->setFrameShape(QFrame::Box);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text);

  box_ = new QLineEdit(format_factor(factor_), this);
  box_->setObjectName(QStringLiteral("Sig2MW"));
  box_->setAlignment(Qt::AlignCenter);
  QFont f = box_->font();
  f.setPointSize(12);
  box_->setFont(f);
  box_->installEventFilter(this);
  layout->addWidget(box_);

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &Sigma2MW::take_factor);
}

bool Sigma2MW::eventFilter(QObject* watched, QEvent* event) {
  // Entering the box selects its text, so typing replaces the factor.
  if (watched == box_ && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, box_, [this] {
      // The selection waits for the event loop because a mouse press that brings the focus would
      // place the cursor afterwards and clear it. By then the focus may have moved on.
      if (box_->hasFocus()) box_->selectAll();
    });
  return QDialog::eventFilter(watched, event);
}

void Sigma2MW::take_factor() {
  if (const std::optional<double> v = read_factor(box_->text())) {
    factor_ = *v;
    accept();
    return;
  }
  desktop::exclamation(QStringLiteral("Illegal Value For Factor!"),
                       QStringLiteral("Error in New Value"), this);
  // A refused text such as "-3" gives way to the last good factor, selected for retyping.
  box_->setText(format_factor(factor_));
  box_->setFocus();
  box_->selectAll();
}

}  // namespace tolv::front
