// "Choose Data Set & Species ": the one active data set and the species of a
// species graph.  The first active set is offered each time; the species
// ticked last time are ticked again.  Only OK chooses: the close box cancels
// the graph (going on would hand the engine whatever plot list it held last,
// which may be data-set numbers, as species).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QPushButton;

namespace tolv::front {

class DataSetPages;

class NewSelCPlot : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kSpeciesBoxes = 10;
  // The species the engine graphs: the monomer and its N2- to N5-mers.
  static constexpr int kEngineSpecies = 5;
  using SpeciesSelection = std::array<int32_t, kSpeciesBoxes>;  // 1 ticked, 0 not

  // SET_NAMES: the file name of each active data set.  STOICHIOMETRIES: the
  // values of N2, N3, ... (general parameters 1, 2, ...), one box each after
  // the monomer's.  REMEMBERED: the species ticked when the dialog last
  // closed with OK.
  NewSelCPlot(const QStringList& set_names, const std::vector<double>& stoichiometries,
              const SpeciesSelection& remembered, QWidget* parent = nullptr);

  // After OK: the active position of the chosen set (1-based), the ticked
  // species in increasing order, and the state of every box to remember
  // (hidden boxes keep the state they were given).
  int chosen_data_set() const { return chosen_set_; }
  const std::vector<int>& chosen_species() const { return chosen_species_; }
  const SpeciesSelection& species_selection() const { return selection_; }

  // "N(k) = " and the stoichiometry with three decimals.
  static QString species_caption(int species, double stoichiometry);

  DataSetPages* pages() const { return pages_; }
  QCheckBox* species_box(int i) const { return species_[static_cast<std::size_t>(i)]; }
  QPushButton* ok_button() const { return ok_; }

 private:
  void take_choice();

  DataSetPages* pages_ = nullptr;
  std::array<QCheckBox*, kSpeciesBoxes> species_{};
  QPushButton* ok_ = nullptr;
  SpeciesSelection selection_{};
  int chosen_set_ = 0;
  std::vector<int> chosen_species_;
};

}  // namespace tolv::front
