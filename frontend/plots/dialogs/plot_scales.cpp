/*
 * Builds the choice between scaled and direct values, with only the dialog's name and the option
 * texts depending on the kind of values. The current flag decides which option starts ticked, and
 * OK accepts. The caller has to store chosen() itself.
 */
#include "plots/dialogs/plot_scales.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "plots/dialogs/plot_dialog_style.h"

namespace tolv::front {

PlotScales::PlotScales(Values values, int32_t scaled, QWidget* parent) : QDialog(parent) {
  const bool conc = values == Values::Concentrations;
  setObjectName(conc ? QStringLiteral("ScConc") : QStringLiteral("ScDevs"));
  setWindowTitle(QStringLiteral("Plot Scales"));
  use_fixed_dialog_frame(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  scaled_ = new QRadioButton(
      conc ? QStringLiteral("Plot Scaled Concentrations") : QStringLiteral("Plot Scaled Deviations"),
      this);
  // Both variants use the same names for their options; only the dialog's own name tells them
  // apart.
  scaled_->setObjectName(QStringLiteral("ScCon1_0"));
  direct_ = new QRadioButton(
      conc ? QStringLiteral("Plot Direct Concentrations") : QStringLiteral("Plot Direct Deviations"),
      this);
  direct_->setObjectName(QStringLiteral("ScCon1_1"));
  layout->addWidget(scaled_);
  layout->addWidget(direct_);
  (scaled == -1 ? scaled_ : direct_)->setChecked(true);

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// Only -1 counts as scaled on the way in, so any other flag ticks the direct option and comes back
// as 0.
int32_t PlotScales::chosen() const { return scaled_->isChecked() ? -1 : 0; }

}  // namespace tolv::front
