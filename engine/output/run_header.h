// The run header: the block that opens every analysis in the output file,
// with the time stamp, the output file's own name and the data files in use.
#pragma once

#include "state/analysis.h"

namespace tolv {

// Opens the output file, writes the run header and closes it again.
void write_out_header(Analysis& a);

}  // namespace tolv
