// What only the plot windows and plot commands read and write: the plot
// palette, the per-data-set colour choice and the plot options.  The rest of
// the program's state is in the store (common/data_store.h).
//
// There is one PlotState, fetched with the_plot_state().  At program start
// every number is 0 and every text empty; the start-up defaults and the
// settings file then fill it, as they fill the store.  Flags are -1 for true
// and 0 for false.
#pragma once

#include <cstdint>

#include <QString>

#include "common/bounded_table.h"
#include "common/data_store.h"

namespace tolv::front {

inline constexpr int kPaletteSize = 10;

struct PlotState {
  // ---- Palette ------------------------------------------------------------
  // PlotColor(k) = red + 256 green + 65536 blue of palette colour k = 1..10;
  // PlotColor(0) is a copy of PlotColor(10), so index 0 means colour 10.
  BoundedTable<int32_t, 0, 15> PlotColor;
  BoundedTable<int16_t, 1, 15> PalRed;
  BoundedTable<int16_t, 1, 15> PalGreen;
  BoundedTable<int16_t, 1, 15> PalBlue;
  BoundedTable<int16_t, 1, 15> DefRed;
  BoundedTable<int16_t, 1, 15> DefGreen;
  BoundedTable<int16_t, 1, 15> DefBlue;
  BoundedTable<int16_t, 1, kMaxSets> SetColorIndex;  // palette index 0..9 of data set n
  BoundedTable<int16_t, 1, kMaxSets> SavedColorIndex;

  // ---- Plot options -------------------------------------------------------
  int32_t PlotKind = 0;
  int32_t UsePlotList = 0;
  int32_t ScaleConcPlot = 0;
  int32_t ScaleDevPlot = 0;
  int32_t PlotZeroLine = 0;
  int32_t CorrectOffsets = 0;  // -1: plotted concentrations are corrected by their baseline
  int32_t PlotMolWeights = 0;
  double SigmaToMWFactor = 0;
  int32_t ConPlotDS = 0;
  BoundedTable<int32_t, 0, 9> SpeciesSel;  // species offered by the species plot (1 offered)
  int16_t MomentsDone = 0;
  int16_t ConcMomentsDone = 0;
  int16_t MomPlotBusy = 0;
  int16_t ConPlotBusy = 0;
  int16_t DiscardPlotFiles = 0;
  int16_t PlotitLoaded = 0;
  int16_t PlotShowXY = 0;
  // Whether the sigma-to-molecular-weight factor has been asked for since
  // the main window loaded.
  int16_t SigmaFactorAsked = 0;

  // ---- Plot files ---------------------------------------------------------
  QString PlotFileName;  // WorkDir and "plot.dat"
  QString PlotTempFile;  // WorkDir and "~curvna~.tmp"
};

// The one plot state of the program.
PlotState& the_plot_state();

// Clears it to its program-start state (tests start a fresh program).
void reset_plot_state();

}  // namespace tolv::front
