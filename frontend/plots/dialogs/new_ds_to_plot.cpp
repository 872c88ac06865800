/*
 * Lists the active data sets as tick boxes and turns the user's choice into 1-based positions.
 * Both buttons refill chosen_ and then close the dialog, accepting it only when the list holds
 * something. An accepted dialog therefore has at least one position in chosen_.
 */
#include "plots/dialogs/new_ds_to_plot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/data_set_pages.h"
#include "plots/dialogs/plot_dialog_style.h"

namespace tolv::front {

NewDSToPlot::NewDSToPlot(const QStringList& set_names, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewDSToPlot"));
  setWindowTitle(QStringLiteral("Choose Data Sets"));
  use_fixed_dialog_frame(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(new QLabel(QStringLiteral("Select Data Sets To Plot"), this), 0,
                    Qt::AlignHCenter);
  pages_ = new DataSetPages(DataSetPages::RowKind::CheckBox, QStringLiteral("PlotSet"), 3315,
                            this);
  pages_->show_rows(set_names);
  layout->addWidget(pages_);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  plot_all_ = new QPushButton(QStringLiteral("Plot &All"), this);
  plot_all_->setObjectName(QStringLiteral("PlotAll"));
  buttons->addWidget(ok_);
  buttons->addWidget(plot_all_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &NewDSToPlot::take_ticked_rows);
  connect(plot_all_, &QPushButton::clicked, this, &NewDSToPlot::take_all_rows);
}

void NewDSToPlot::take_ticked_rows() {
  // Starts from an empty list so that nothing from an earlier run of the dialog survives.
  chosen_.clear();
  // Rows count from 0 and active positions from 1: ticked rows 0 and 2 become 1 and 3.
  for (int r : pages_->ticked_rows()) chosen_.push_back(r + 1);
  if (chosen_.empty()) {
    reject();  // nothing to plot: the dialog closes silently
    return;
  }
  accept();
}

void NewDSToPlot::take_all_rows() {
  chosen_.clear();
  // Counts the rows shown and ignores their ticks; with no active sets the loop adds nothing and
  // the dialog is rejected.
  for (int a = 1; a <= pages_->rows_shown(); ++a) chosen_.push_back(a);
  if (chosen_.empty()) {
    reject();
    return;
  }
  accept();
}

}  // namespace tolv::front
