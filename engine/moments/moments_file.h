// The moments file: number-, weight- and z-average sigma, the concentration
// gradient and the matching molecular weights of the fitted model at every
// point, one block per working data set.  The moment graphs read it back.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

// What `moments` hands back.
inline constexpr int32_t kResultsWritten = 0;
inline constexpr int32_t kNoReferencePositions = -1;  // moments asked for before check_init
inline constexpr int32_t kResultFileFailed = 1;       // NAME could not be created or written whole

// Writes the moments file NAME (created or replaced) and notes it in the
// output file and the fit log.  Before the reference positions exist nothing
// is opened or written.
int32_t write_moments_file(Analysis& a, const FileName& name);

// A point's total concentration must differ from the last one written for
// its data set by at least this much to get a line of its own.
inline constexpr double kMomentStep = 0.001;
// Below this total concentration the moments say nothing useful.
inline constexpr double kMomentFloor = 0.0005;

}  // namespace tolv
