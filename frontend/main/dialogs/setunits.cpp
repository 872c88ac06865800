/*
 * Three radio buttons, an OK button and two conversions: units turns the checked button into a
 * number, and units_label turns that number into text for the plot labels. A button's index, its
 * caption and its number are one and the same 0 to 2, so a reordering has to be carried through
 * all of them.
 */
#include "main/dialogs/setunits.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolv::front {

setunits::setunits(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("setunits"));
  setWindowTitle(QStringLiteral("Plot Labels"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Choose Concentration Units for Plot Labels"), this));
  const QStringList captions{QStringLiteral("No units, default"),
                             QStringLiteral("(Fringe), for interference"),
                             QStringLiteral("(A.U.), for absorbance")};
  for (int i = 0; i < 3; ++i) {
    options_[i] = new QRadioButton(captions[i], this);
    options_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    layout->addWidget(options_[i]);
  }
  // One option is checked from the start, so units has an answer even when OK is pressed at once.
  options_[0]->setChecked(true);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

int setunits::units() const {
  for (int i = 0; i < 3; ++i)
    if (options_[i]->isChecked()) return i;
  // The sibling radio buttons exclude each other and one starts checked, so this is only a
  // fallback.
  return 0;
}

QString setunits::units_label(int units) {
  switch (units) {
    case 1: return QStringLiteral("(fringe)");
    case 2: return QStringLiteral("(AU)");
    default: return QStringLiteral(" ");
  }
}

}  // namespace tolv::front
