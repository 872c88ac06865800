// The concentration file: the total concentration and the concentration of
// each of the five species of the fitted model at every point, one block per
// working data set.  The species graphs read it back.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

// Writes the concentration file NAME (created or replaced).  Points whose
// total concentration cannot be solved are left out; the file leaves no
// note in the output file.  Returns kResultsWritten or kResultFileFailed
// (moments_file.h).
int32_t write_concentration_file(Analysis& a, const FileName& name);

}  // namespace tolv
