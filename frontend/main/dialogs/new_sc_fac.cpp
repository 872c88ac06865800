#include "main/dialogs/new_sc_fac.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/data_store.h"
#include "common/number_text.h"
#include "common/usable_factor.h"
#include "dialogs.h"

namespace tolv::front {

NewSCFac::NewSCFac(Module1& m, QWidget* parent) : QDialog(parent), m_(m) {
  setObjectName(QStringLiteral("NewSCFac"));
  setWindowTitle(QStringLiteral("Speed & Concentration Factors"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  // A fixed border: the dialog keeps the size its rows need.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  // All five captions stay in view: with scroll arrows the dialog's fixed
  // width would hide the last tabs behind them.
  tabs_->setUsesScrollButtons(false);
  layout->addWidget(tabs_);
  for (int t = 0; t < kTabs; ++t) {
    auto* page = new QWidget(tabs_);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Speed Factor"), page), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Conc.Factor"), page), 0, 2, Qt::AlignHCenter);
    for (int j = 0; j < kRowsPerTab; ++j) {
      const int i = t * kRowsPerTab + j;
      labels_[i] = new QLabel(QString::number(i + 1), page);
      labels_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
      speed_[i] = new QLineEdit(page);
      speed_[i]->setObjectName(QStringLiteral("SCfactor_%1").arg(i));
      conc_[i] = new QLineEdit(page);
      conc_[i]->setObjectName(QStringLiteral("CSfactor_%1").arg(i));
      speed_[i]->installEventFilter(this);
      conc_[i]->installEventFilter(this);
      grid->addWidget(labels_[i], j + 1, 0, Qt::AlignRight);
      grid->addWidget(speed_[i], j + 1, 1);
      grid->addWidget(conc_[i], j + 1, 2);
    }
    grid->setRowStretch(kRowsPerTab + 1, 1);
    tabs_->addTab(page, QStringLiteral("%1 - %2").arg(t * kRowsPerTab + 1).arg((t + 1) * kRowsPerTab));
  }

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsDone"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &NewSCFac::commit);

  // The dialog shows the rows of the loaded data sets only, on as many tabs
  // as they fill.
  const int slot_count = std::clamp(m_.MaximumDS, 0, kRows);
  for (int i = 0; i < slot_count; ++i) {
    shown_speed_[i] = format_factor(m_.SpeedFactor(i));
    shown_conc_[i] = format_factor(m_.ConcFactor(i));
    speed_[i]->setText(shown_speed_[i]);
    conc_[i]->setText(shown_conc_[i]);
  }
  rows_shown_ = std::clamp(m_.NumDataSets, 0, kRows);
  for (int i = 0; i < kRows; ++i) {
    const bool shown = i < rows_shown_;
    labels_[i]->setVisible(shown);
    speed_[i]->setVisible(shown);
    conc_[i]->setVisible(shown);
  }
  show_data_set_tabs(*tabs_, rows_shown_);
}

bool NewSCFac::eventFilter(QObject* watched, QEvent* event) {
  // Entering a factor box selects its text, so typing replaces the value.
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QLineEdit*>(watched))
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
      });
  }
  return QDialog::eventFilter(watched, event);
}

std::optional<NewSCFac::Refusal> NewSCFac::first_refusal() const {
  auto row_text = [](int row) {
    return QStringLiteral(" %1!").arg(row + 1);  // " ##" (no padding) then "!"
  };
  for (int i = 0; i < rows_shown_; ++i) {
    // A box left as shown stands for the stored factor, which a fit-file may
    // have brought in finer than the box shows; any other text is the factor.
    const auto speed = read_number(speed_[i]->text());
    if (!speed || !is_usable_factor(speed_[i]->text() == shown_speed_[i] ? m_.SpeedFactor(i) : *speed))
      return Refusal{i, true, QStringLiteral("Illegal Value For Speed Factor") + row_text(i)};
    const auto conc = read_number(conc_[i]->text());
    if (!conc || !is_usable_factor(conc_[i]->text() == shown_conc_[i] ? m_.ConcFactor(i) : *conc))
      return Refusal{i, false, QStringLiteral("Illegal Value For Conc. Factor") + row_text(i)};
  }
  return std::nullopt;
}

void NewSCFac::commit() {
  if (const auto refusal = first_refusal()) {
    desktop::exclamation(refusal->message, QStringLiteral("Input Error"), this);
    QLineEdit* box = refusal->speed ? speed_[refusal->row] : conc_[refusal->row];
    tabs_->setCurrentIndex(refusal->row / kRowsPerTab);
    box->setFocus();
    box->selectAll();
    return;  // nothing stored: every row must be valid first
  }
  changed_ = false;
  for (int i = 0; i < rows_shown_; ++i) {
    // A box left as it was shown keeps the stored value: the shown text is
    // rounded to the pattern, and taking it back would change the factor.
    const double speed = speed_[i]->text() == shown_speed_[i] ? m_.SpeedFactor(i)
                                                              : *read_number(speed_[i]->text());
    const double conc = conc_[i]->text() == shown_conc_[i] ? m_.ConcFactor(i)
                                                           : *read_number(conc_[i]->text());
    if (speed != m_.SpeedFactor(i) || conc != m_.ConcFactor(i)) changed_ = true;
    m_.SpeedFactor(i) = speed;
    m_.ConcFactor(i) = conc;
  }
  m_.FactorsChanged = -1;  // the next fit lists the factor table
  accept();
}

}  // namespace tolv::front
