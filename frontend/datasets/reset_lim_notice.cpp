/*
 * Builds and runs a small fixed-size modal notice: wrapped text on white above a single OK button.
 * Callers need only show_reset_lim_notice, which makes the dialog on the stack, places it and runs
 * it; no result is handed back, so OK and the close box come to the same.
 */
#include "datasets/reset_lim_notice.h"

#include <QPushButton>
#include <QLabel>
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
  auto* layout = new QVBoxLayout(this);
  // The notice's width; its height is what the whole text needs.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  text_ = new QLabel(kText, this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignCenter);
  text_->setFrameShape(QFrame::StyledPanel);
  text_->setMargin(6);
  // A label does not paint its own background by default; without this the white set below would
  // not show.
  text_->setAutoFillBackground(true);
  QPalette white = text_->palette();
  white.setColor(QPalette::Window, Qt::white);
  text_->setPalette(white);
  text_->setFixedWidth(desktop::twips_to_pixels_x(4395) - 24);
  layout->addWidget(text_);
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void show_reset_lim_notice(QWidget* opener) {
  ResetLim notice(opener);
  // Without an opener there is no window to centre on, and the placing is left to Qt.
  if (opener) place_over_main_window(notice, *opener);
  run_modal(notice);
}

}  // namespace tolv::front
