// The framing shared by the moments and concentration files: the opening
// lines that say where the results come from (stamp, output and input files,
// the parameters they were computed from) and the caption that opens each
// data set's block.  The graph readers find a block by its caption, so its
// columns are fixed: "  Data set " in columns 1-11, the set number in 12-14.
#pragma once

#include <string_view>

#include "moments/result_file.h"
#include "state/analysis.h"

namespace tolv {

// Stamp, file names, the heading record HEADING_LAYOUT and one line per
// existing parameter (fitted or fixed) with its current value.
void write_result_header(Analysis& a, ResultFile& f, std::string_view heading_layout);

// Dashes, " Data set " with J in a four-character field, CAPTION and the
// set's data file, dashes.
void write_block_opening(const Analysis& a, ResultFile& f, int j, std::string_view caption);

}  // namespace tolv
