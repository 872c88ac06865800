/*
 * Offers the active data sets as single-choice rows beside a column of species boxes, and collects
 * one set and a list of species on OK. The constructor works on its own copy of the remembered
 * ticks, and take_choice overwrites that copy with the final state of the boxes. The caller reads
 * the results and keeps the selection for the next time.
 */
#include "plots/dialogs/new_sel_c_plot.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/data_set_pages.h"
#include "common/pattern_format.h"
#include "plots/dialogs/plot_dialog_style.h"

namespace tolv::front {

QString NewSelCPlot::species_caption(int species, double stoichiometry) {
  return QStringLiteral("N(%1) = ").arg(species) + format_zero_padded(stoichiometry, 1, 3);
}

NewSelCPlot::NewSelCPlot(const QStringList& set_names, const std::vector<double>& stoichiometries,
                         const SpeciesSelection& remembered, QWidget* parent)
    : QDialog(parent), selection_(remembered) {
  setObjectName(QStringLiteral("NewSelCPlot"));
  setWindowTitle(QStringLiteral("Choose Data Set & Species "));
  use_fixed_dialog_frame(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(new QLabel(QStringLiteral("Select a Single Data Set"), this));
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  pages_ = new DataSetPages(DataSetPages::RowKind::OptionButton, QStringLiteral("SelDataSet"),
                            2952, this);
  pages_->show_rows(set_names);
  // With no active sets there is no row 0 to tick.
  if (pages_->rows_shown() > 0) pages_->row(0)->setChecked(true);
  columns->addWidget(pages_);

  auto* frame = new QGroupBox(QStringLiteral("Species"), this);
  auto* boxes = new QVBoxLayout(frame);
  // The monomer, then one box per further species the model holds, as far as
  // the engine graphs species.
  const int shown = std::min(1 + static_cast<int>(stoichiometries.size()), kEngineSpecies);
  // All ten boxes are created even when few are shown, so take_choice and species_box never meet
  // an empty slot. With two stoichiometries, shown is min(1 + 2, 5) = 3: box 0 is the monomer and
  // box 2 is species 3 with stoichiometries[1].
  for (int i = 0; i < kSpeciesBoxes; ++i) {
    auto* box = new QCheckBox(frame);
    box->setObjectName(QStringLiteral("SelSpecies_%1").arg(i));
    if (i < shown)
      box->setText(i == 0 ? species_caption(1, 1.0)
                          : species_caption(i + 1, stoichiometries[static_cast<std::size_t>(i - 1)]));
    box->setVisible(i < shown);
    box->setEnabled(i < shown);
    // Hidden boxes get their remembered tick too, so that it passes through OK unchanged.
    box->setChecked(selection_[static_cast<std::size_t>(i)] != 0);
    boxes->addWidget(box);
    species_[static_cast<std::size_t>(i)] = box;
  }
  boxes->addStretch();
  columns->addWidget(frame, 0, Qt::AlignTop);

  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setDefault(true);
  layout->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, &NewSelCPlot::take_choice);
}

void NewSelCPlot::take_choice() {
  const std::vector<int> rows = pages_->ticked_rows();
  // Rows count from 0, positions from 1. When no row is ticked the choice falls back to position
  // 1.
  chosen_set_ = rows.empty() ? 1 : rows.front() + 1;
  chosen_species_.clear();
  for (int i = 0; i < kSpeciesBoxes; ++i) {
    // A hidden box keeps the state it was given.
    const bool ticked = species_[static_cast<std::size_t>(i)]->isChecked();
    selection_[static_cast<std::size_t>(i)] = ticked ? 1 : 0;
    // Boxes 5 to 9 are remembered but never handed to the engine. The list comes out in increasing
    // order because the loop runs upwards, and it may be empty, since the dialog is accepted
    // either way.
    if (ticked && i < kEngineSpecies) chosen_species_.push_back(i + 1);
  }
  accept();
}

}  // namespace tolv::front
