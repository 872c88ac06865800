/*
 * Asks for the low and high concentration limits and hands them back without storing them anywhere
 * itself. The constructor fills both boxes from the current limits, and OK passes their texts to
 * read_limits. A refused pair keeps the dialog open, while an accepted one is kept in chosen_
 * before the dialog closes. A caller therefore reads chosen() afterwards and finds it empty unless
 * OK succeeded.
 */
#include "datasets/set_hi_lo_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs.h"

namespace tolv::front {

namespace {

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSize(12);
  f.setBold(true);
  label->setFont(f);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

SetHiLo::SetHiLo(const GlobalLimits& current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SetHiLo"));
  setWindowTitle(QStringLiteral("Set Global Limits"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  // The layout holds the dialog at its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  grid->addWidget(heading(QStringLiteral("Low Conc"), this), 0, 0);
  grid->addWidget(heading(QStringLiteral("High Conc"), this), 0, 1);
  lo_ = new QLineEdit(format_limit_for_dialog(current.lower), this);
  lo_->setObjectName(QStringLiteral("LoLimit"));
  hi_ = new QLineEdit(format_limit_for_dialog(current.upper), this);
  hi_->setObjectName(QStringLiteral("HiLimit"));
  for (QLineEdit* box : {lo_, hi_}) {
    box->installEventFilter(this);
    // The sample is a long negative number in exponent form; the extra 16 pixels leave room for
    // the frame and cursor.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-0.00000E+00")) + 16);
  }
  grid->addWidget(lo_, 1, 0);
  grid->addWidget(hi_, 1, 1);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("IsCancel"));
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsDone"));
  grid->addWidget(cancel_, 2, 0);
  grid->addWidget(ok_, 2, 1);
  // Enter cancels: a slip of the key never changes the limits.
  cancel_->setDefault(true);
  cancel_->setAutoDefault(true);
  // Push buttons in a dialog are auto-default unless told otherwise, and a focused one would take
  // Enter for itself. With this off, Enter still goes to Cancel while OK has the focus.
  ok_->setAutoDefault(false);

  auto* bar = new QFrame(this);
  bar->setFrameShape(QFrame::HLine);
  bar->setFrameShadow(QFrame::Sunken);
  layout->addWidget(bar);
  auto* note = new QLabel(QStringLiteral("The global limits are applied to \n"
                                         "scaled concentrations, corrected by \n"
                                         "the current offsets"),
                          this);
  note->setObjectName(QStringLiteral("Text1"));
  note->setAlignment(Qt::AlignCenter);
  note->setStyleSheet(QStringLiteral("color: grey;"));
  layout->addWidget(note);

  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, [this] { IsDone_Click(); });
}

void SetHiLo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  lo_->setFocus();
}

bool SetHiLo::eventFilter(QObject* watched, QEvent* event) {
  // A box that gets the focus selects its whole text, so typing replaces it.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, box, [box] {
        // The selection waits for the event loop because the mouse press that gave the focus would
        // otherwise place the cursor and clear it. By then the focus may have moved on, hence the
        // test.
        if (box->hasFocus()) box->selectAll();
      });
  return QDialog::eventFilter(watched, event);
}

void SetHiLo::IsDone_Click() {
  const LimitsReading reading = read_limits(lo_->text(), hi_->text());
  if (!reading.limits) {
    // Nothing changes; the dialog stays for a corrected entry.
    desktop::exclamation(reading.refusal, QStringLiteral("Global Limits Error"), this);
    lo_->setFocus();
    return;
  }
  // Stored before accept(), so chosen() is already filled when the dialog reports its result.
  chosen_ = reading.limits;
  accept();
}

}  // namespace tolv::front
