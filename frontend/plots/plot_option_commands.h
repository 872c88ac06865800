// The plot options of the main window's menus: molecular weights or sigmas
// in the moment graphs and their conversion factor, the zero line of moment
// and species graphs, scaled or direct values, the baseline correction of
// plotted concentrations, and whether plot files are kept.
//
// Each option lives for the whole run in the plot state and goes to the
// engine when it changes; the next plot uses it.
#pragma once

#include <array>
#include <cstdint>

#include <QObject>

#include "plots/dialogs/plot_scales.h"

class QAction;

namespace tolv::front {

struct CommandContext;

// The captions of the moment items 0..8 when the graphs show molecular
// weights (the sigma wording is the menus' own).
extern const std::array<const char*, 9> kMWCaptions;

class PlotOptionCommands : public QObject {
  Q_OBJECT
 public:
  explicit PlotOptionCommands(CommandContext& c);

  // "Plot Molecular Weights" / "Plot Sigmas": asks for the factor the first
  // time, then switches the moment graphs and the item captions.
  void DoPlotMW_Click();
  // "Conversion Factor: Sigma to MW".
  void SetSigma2MW_Click();
  // Either "Plot Zero Line" item: both take the clicked item's new mark.
  void DoPlotZero_Click(QAction* clicked);
  // "Save Plot Files" / "Discard Plot Files".
  void SavePlots_Click();
  // "Scale Plot Concs", "Scale Plot Devs", "Change Variable Offset".
  void ScCon_Click();
  void ScDev_Click();
  void VarOff_Click();

 private:
  void ask_sigma_factor();
  // The scale dialog of VALUES for FLAG; an OK sends both scale flags, the
  // deviations' first.
  void choose_scale(PlotScales::Values values, int32_t& flag);
  void show_moment_captions(bool molecular_weights);

  CommandContext& c_;
};

}  // namespace tolv::front
