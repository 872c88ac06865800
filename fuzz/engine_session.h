// The engine as the fuzz targets drive it: started once per process, its
// output file thrown away, its fit-log lines going nowhere, in a private
// current folder (the plot file lands there).
#pragma once

#include <array>
#include <string>

#include "state/fixed_text.h"
#include "tolvcalc.h"

namespace tolv::fuzz {

// A name field as the C interface takes it: blank-padded, no terminator.
using tolv::FileName;

// The caller's point tables, as large as the C interface asks.
struct PointTables {
  std::array<DataPoint, TOLV_MAX_POINTS> points{};
  std::array<int32_t, TOLV_MAX_POINTS> sets{};
};

// Starts the engine once; later calls do nothing.
void start_engine();

}  // namespace tolv::fuzz
