/*
 * Turns the current convergence options into one index per radio group, lets the user change them,
 * and turns the indexes back into options. The index is the link throughout: it is the button's
 * place in its array, its id in the button group and, for the probability and the variance, the
 * place of the value in the constant table. Clicks update the stored indexes, and chosen() reads
 * those rather than the buttons.
 */
#include "main/dialogs/fit_param.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolv::front {

// Exact match only: any level other than 67 or 99 selects the middle choice, so 90 comes back from
// chosen() as 95.
int FitParam::prob_index_for(double confidence_level) {
  if (confidence_level == 67) return 0;
  if (confidence_level == 99) return 2;
  return 1;
}

int FitParam::delvar_index_for(double delta_variance) {
  // The table falls from 1e-4 to 1e-9, so the first entry not above the value wins: 5e-6 passes
  // over 1e-4 and 1e-5 and gives index 2, while 1e-3 gives index 0.
  for (int i = 0; i < static_cast<int>(kDeltaVariances.size()); ++i)
    if (kDeltaVariances[i] <= delta_variance) return i;
  return 2;  // below every choice: the default criterion
}

int FitParam::stat_index_for(int error_stats_mode) { return error_stats_mode == 1 ? 0 : 1; }

FitParam::FitParam(const ConvergenceOptions& current, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FitParam"));
  setWindowTitle(QStringLiteral("Convergence Parameters"));
  // A fixed dialog of its owner: no task-bar entry, no resizing.
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  auto* layout = new QVBoxLayout(this);
  // A fixed dialog: it keeps the size its choices need.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);

  // CHOICE must point at a member, since the click handler keeps the pointer after the constructor
  // returns. CAPTIONS needs at least COUNT entries.
  auto add_group = [this](QVBoxLayout* box, QRadioButton** buttons, int count,
                          const QStringList& captions, const QString& name, int* choice) {
    // The probability and variance buttons share the dialog as parent; without a group for each
    // set, checking one would clear the other.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < count; ++i) {
      buttons[i] = new QRadioButton(captions[i], this);
      buttons[i]->setObjectName(name + QLatin1Char('_') + QString::number(i));
      group->addButton(buttons[i], i);
      box->addWidget(buttons[i]);
    }
    connect(group, &QButtonGroup::idClicked, this, [choice](int id) { *choice = id; });
  };

  auto* prob_box = new QVBoxLayout;
  prob_box->addWidget(new QLabel(QStringLiteral("Confidence Probability"), this));
  add_group(prob_box, prob_.data(), 3,
            {QStringLiteral("67%"), QStringLiteral("95%"), QStringLiteral("99%")},
            QStringLiteral("Prob1"), &prob_choice_);
  prob_box->addStretch();
  columns->addLayout(prob_box);

  auto* delvar_box = new QVBoxLayout;
  delvar_box->addWidget(new QLabel(QStringLiteral("Delta Variance"), this));
  add_group(delvar_box, delvar_.data(), 6,
            {QStringLiteral("10^-4"), QStringLiteral("10^-5"), QStringLiteral("10^-6"),
             QStringLiteral("10^-7"), QStringLiteral("10^-8"), QStringLiteral("10^-9")},
            QStringLiteral("Delvar1"), &delvar_choice_);
  columns->addLayout(delvar_box);

  auto* frame = new QGroupBox(QStringLiteral("Calculated Error Statistics"), this);
  auto* stat_box = new QVBoxLayout(frame);
  add_group(stat_box, stat_.data(), 2,
            {QStringLiteral("   1 + (Nparm/NDF)*F(Nparm,NDF,1-P)"),
             QStringLiteral("   F(NDF,NDF,1-P)")},
            QStringLiteral("Istatoption"), &stat_choice_);
  layout->addWidget(frame);

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsDone"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  // setChecked() does not emit idClicked, so the indexes are stored here first and the buttons
  // then follow them.
  prob_choice_ = prob_index_for(current.confidence_level);
  delvar_choice_ = delvar_index_for(current.delta_variance);
  stat_choice_ = stat_index_for(current.error_stats_mode);
  prob_[prob_choice_]->setChecked(true);
  delvar_[delvar_choice_]->setChecked(true);
  stat_[stat_choice_]->setChecked(true);
}

ConvergenceOptions FitParam::chosen() const {
  ConvergenceOptions o;
  o.confidence_level = kProbabilities[prob_choice_];
  o.delta_variance = kDeltaVariances[delvar_choice_];
  o.error_stats_mode = stat_choice_ == 0 ? 1 : 2;
  return o;
}

}  // namespace tolv::front
