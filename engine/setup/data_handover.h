// The hand-over of the working data: the points of the program's active data
// sets, renumbered 1..n, replace the engine's point table.
#pragma once

#include <cstdint>

#include "state/analysis.h"
#include "tolvcalc.h"

namespace tolv {

// PT and IDS are whole tables (102400 entries); ORIGDS holds the loaded
// data-set number of each of the NDS working sets.
void setup_data(Analysis& a, const DataPoint* pt, const int32_t* ids, int32_t npts, int32_t nds,
                const int32_t* origds);

}  // namespace tolv
