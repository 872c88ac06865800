// Buffers of the two plot-file writers: the fit-plot buffer that pc_plot
// gathers into, the graph block that the moment and species graphs fill, and
// the graph builders' arguments.  Static storage inside the one Analysis, so
// no plot allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "plot_file_layout.h"
#include "state/fixed_text.h"
#include "state/limits.h"
#include "state/one_based.h"

namespace tolv {

inline constexpr int kFitPlotEntries = kMaxPoints;  // 102400 entries of the fit-plot buffer
inline constexpr int kGraphCurves = 50;             // curves of a graph (one per plot-list item)
inline constexpr int kCurvePoints = 2048;           // points per graph curve
inline constexpr std::size_t kFitTitleLength = 80;
inline constexpr std::size_t kGraphTitleLength = 90;

// Codes of a plot record besides the curve numbers 1..50.  Kept as signed
// bytes; as unsigned bytes they are 198, 199 and 200.
inline constexpr int8_t kCodeMove = plot_file::kCodeMove;  // a line starts here
inline constexpr int8_t kCodeDraw = plot_file::kCodeDraw;  // a line runs from the previous record to here
inline constexpr int8_t kCodeGap = plot_file::kCodeGap;    // a curve position without a drawable value

using FitTitle = FixedText<kFitTitleLength>;
using GraphTitle = FixedText<kGraphTitleLength>;

// Points of the graph curves, (curve i, point k) from 1.
struct CurveTable {
  std::array<float, static_cast<std::size_t>(kGraphCurves) * kCurvePoints> cells{};

  float& operator()(int i, int k) { return cells[index(i, k)]; }
  float operator()(int i, int k) const { return cells[index(i, k)]; }

  static std::size_t index(int i, int k) {
    return static_cast<std::size_t>(i - 1) * kCurvePoints + static_cast<std::size_t>(k - 1);
  }
};

// What gather_fit_plot gathers and write_fit_plot writes.
struct FitPlotBuffer {
  OneBased<float, kFitPlotEntries> buffer_x;
  OneBased<float, kFitPlotEntries> buffer_y;
  OneBased<int8_t, kFitPlotEntries> buffer_code;  // set number, or move / draw / gap
  int32_t buffer_count = 0;

  FitTitle buffer_title;
  FitTitle buffer_subtitle;
  FitTitle buffer_x_title;
  FitTitle buffer_y_title;

  // At most one kind is on; all off until the first plot.
  bool kind_conc_xi = false;   // concentration against XI
  bool kind_dev_xi = false;    // deviations against XI
  bool kind_dev_conc = false;  // deviations against concentration

  bool plot_var_offset = false;  // var_offset as the last pc_plot found it
  int32_t edit_set = 0;          // DS of the last pc_plot; -1: the plot list
  bool draw_fit_curves = false;  // persists between plots (see pc_plot)

  // Buffer entries of each working set's points, and of the fitted curve at
  // each plot-list position.
  OneBased<int32_t, kSetTable> set_first;
  OneBased<int32_t, kSetTable> set_last;
  OneBased<int32_t, kSetTable> curve_first;
  OneBased<int32_t, kSetTable> curve_last;
};

// A moment or species graph as write_plot_file writes it; curve i belongs to
// plot-list position i.
struct PlotBlock {
  CurveTable curve_x;
  CurveTable curve_y;
  OneBased<int32_t, kGraphCurves> curve_points;
  int32_t ncurves = 0;

  GraphTitle title;
  GraphTitle subtitle;
  GraphTitle x_title;
  GraphTitle y_title;

  bool zero_line = false;  // append a line at Y = 0 across the curves' X range
};

// Arguments of the graph builders, kept between their steps.
struct GraphArgs {
  bool graph_error = false;  // the species graph failed
  FileName MOM_FILE;
  FileName conc_file;
  bool graph_mw = false;
  bool graph_zero = false;
};

struct PlotBuffers {
  FitPlotBuffer fit_plot_buffer;
  PlotBlock plot_block;
  GraphArgs graph_args;
};

}  // namespace tolv
