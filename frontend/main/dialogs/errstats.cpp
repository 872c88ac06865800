/*
 * Asks one yes-or-no question and keeps the reply in answer_. Each way out stores the reply before
 * it closes the dialog, so the caller finds it settled afterwards.
 */
#include "main/dialogs/errstats.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolv::front {

Errstats::Errstats(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Errstats"));
  setWindowTitle(QStringLiteral("Error Statistics"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Generate Full Error Statistics?"), this));
  no_ = new QRadioButton(QStringLiteral("NO"), this);
  no_->setObjectName(QStringLiteral("Option1_0"));
  yes_ = new QRadioButton(QStringLiteral("YES"), this);
  yes_->setObjectName(QStringLiteral("Option1_1"));
  no_->setChecked(true);
  layout->addWidget(no_);
  layout->addWidget(yes_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);

  // Choosing YES is the answer itself; the dialog does not wait for OK.
  connect(yes_, &QRadioButton::clicked, this, [this] {
    // setChecked() does not emit clicked(), so checking YES from code leaves the dialog open until
    // OK.
    answer_ = 1;
    accept();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    answer_ = no_->isChecked() ? 0 : 1;
    accept();
  });
}

void Errstats::reject() {
  // Escape arrives here too, and answers NO whichever option is checked.
  answer_ = 0;
  QDialog::reject();
}

}  // namespace tolv::front
