/*
 * Builds a small modal-style question with two options and reports the answer as a flag. The
 * constructor ticks the option matching the current flag and OK merely accepts. Nothing is stored
 * here, so the caller reads chosen() once the dialog was accepted.
 */
#include "plots/dialogs/ch_var_off.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "plots/dialogs/plot_dialog_style.h"

namespace tolv::front {

ChVarOff::ChVarOff(int32_t correct, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ChVarOff"));
  setWindowTitle(QStringLiteral("Dependent Variable Offsets"));
  use_fixed_dialog_frame(*this);

  auto* layout = new QVBoxLayout(this);
  // Ties the dialog's size to its contents, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (const char* line : {"For Purposes of Plotting Do You Wish To Correct",
                           "The Concentrations By The Current Estimates of ",
                           "The Offsets, i.e. DeltaY( j )?"})
    layout->addWidget(new QLabel(QString::fromLatin1(line), this), 0, Qt::AlignHCenter);

  auto* options = new QHBoxLayout;
  // Radio buttons with the same parent exclude each other, so exactly one of the two is ticked
  // once the constructor has set it.
  no_ = new QRadioButton(QStringLiteral("NO"), this);
  no_->setObjectName(QStringLiteral("OffsetOpt_0"));
  yes_ = new QRadioButton(QStringLiteral("YES"), this);
  yes_->setObjectName(QStringLiteral("OffsetOpt_1"));
  options->addStretch();
  options->addWidget(no_);
  options->addWidget(yes_);
  options->addStretch();
  layout->addLayout(options);
  (correct != 0 ? yes_ : no_)->setChecked(true);

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// Any non-zero flag ticks YES, but the answer is normalised: a flag passed in as 1 comes back as
// -1.
int32_t ChVarOff::chosen() const { return no_->isChecked() ? 0 : -1; }

}  // namespace tolv::front
