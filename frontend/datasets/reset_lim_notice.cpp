#include "datasets/reset_lim_notice.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/dialog_frame.h"
#include "twips.h"

namespace tolv::front {

const QString ResetLim::kText = QStringLiteral(
    "Global concentration limits have been reset to original values.  You should perform at "
    "least one fit prior to reinstating global limits in order to obtain a reasonable value for "
    "the offsets.");

ResetLim::ResetLim(QWidget* opener) : QDialog(opener) {
  setObjectName(QStringLiteral("ResetLim"));
  setWindowTitle(QStringLiteral("Reseting Global Limits"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(desktop::twips_to_pixels_x(4395), desktop::twips_to_pixels_y(1950));
  auto* layout = new QVBoxLayout(this);
  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setReadOnly(true);
  text_->setPlainText(kText);
  text_->setAlignment(Qt::AlignHCenter);
  text_->setStyleSheet(QStringLiteral("background: white;"));
  layout->addWidget(text_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void show_reset_lim_notice(QWidget* opener) {
  ResetLim notice(opener);
  if (opener) place_over_main_window(notice, *opener);
  run_modal(notice);
}

}  // namespace tolv::front
