// The one analysis the engine holds per process.
//
// Every group of the engine's state lives here, owned by one object; engine
// routines take it by reference (`Analysis& a`) and the C exports fetch it
// with the_analysis().  Tables are indexed from 1 (see OneBased).  Nothing in
// here allocates: the storage is sized for the limits once, at load.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "tolvcalc.h"
#include "state/fixed_text.h"
#include "state/limits.h"
#include "state/one_based.h"
#include "model/model_work.h"
#include "fit/fit_results.h"
#include "fit/fit_work.h"
#include "fit/deviation_file.h"
#include "plots/plot_buffers.h"

namespace tolv {

// Sizes, set by set_limits at start-up and again by init_model.
struct EngineLimits {
  int32_t maxds = 0;
  int32_t npds = 0;
  int32_t ngen = 0;
  int32_t MAXP = 0;
};

struct FileTable {
  FileName out_name;                               // output (log) file
  OneBased<FileName, kSetTable> data_file_names;   // by working data set
  OneBased<FileName, kSetTable> orig_file_names;   // by loaded data set
  int32_t nds = 0;                                 // working data sets
};

struct PointTable {
  OneBased<DataPoint, kMaxPoints> point_data;  // Y, weight, deviation, XI
  OneBased<int32_t, kMaxPoints> point_set;     // data-set number of each point
  int32_t npts = 0;
  int32_t fit_npts = 0;         // deviations the fit clears
  int32_t fit_first_point = 0;  // range used by the fit and the plots
  int32_t fit_last_point = 0;
};

// Per working data set; only 1..50 are used.
struct SetTables {
  OneBased<double, kSetTable> X0;  // reference position: XI of the set's first point
  OneBased<double, kSetTable> speed_factors;
  OneBased<double, kSetTable> conc_factors;
  OneBased<double, kSetTable> ln_conc_factors;
  OneBased<double, kSetTable> low_limits;
  OneBased<double, kSetTable> high_limits;
  bool ref_positions_done = false;
};

struct ParamGroup {
  // param_table: three planes of 400 slots, stored plane after plane exactly
  // as the C interface passes them (values, lower limits, upper limits).
  OneBased<double, kSlots> param_values;
  OneBased<double, kSlots> param_low;
  OneBased<double, kSlots> param_high;
  OneBased<ParamName, kSlots> param_names;
  OneBased<ParamName, kSlots> fit_param_names;  // copy taken at the start of every fit
  OneBased<int32_t, kSlots> vary_flags;         // non-zero: the slot is fitted
  OneBased<int32_t, kSlots> IXFER;              // 1: the slot exists in this analysis
  OneBased<bool, 4> same_k{{true, true, true, true}};  // Ln K(m+1) common to all sets
  bool analytic_derivs = true;
};

struct OutputOptions {
  bool full_output = false;
  bool var_offset = false;      // concentrations shown minus DeltaY
  bool discard_plots = true;    // plot files get the discard mark
  bool scaled_devs = false;
  bool scaled_conc = false;
  OneBased<FixedText<9>, 4> axis_units;  // unit suffix of the axis titles
  FixedText<11> time_text;               // hh:mm:ss.ss of the last stamp
  FixedText<13> date_text;               // MM/DD/CCYY and three blanks
};

// The front end's fit-log list.
struct ListBox {
  int32_t lb_hwnd = 0;   // 0 until init_lbhandle: lines go nowhere
  int32_t lb_lines = 0;  // visible lines
};

// The open output stream.  Writers nest: a routine that opens the output file
// while an outer one (setfit) holds it open writes into the same stream.
struct OutputStream {
  std::FILE* file = nullptr;
  int depth = 0;
  // A failing output file is reported once, not on every group of lines,
  // until a group is written again or the file is named anew.
  bool failure_reported = false;
};

struct Analysis {
  EngineLimits limits;
  FileTable files;
  PointTable points;
  SetTables sets;
  ParamGroup params;
  ModelWork model;
  FitResults fit;
  FitWork fit_work;
  OutputOptions options;
  DeviationFile deviation;
  ListBox list_box;
  std::array<int32_t, kPlotListSize> plot_list{};  // [0] the count, then the items
  PlotBuffers plots;
  OutputStream output;
};

// The analysis of this process.
Analysis& the_analysis();

}  // namespace tolv
