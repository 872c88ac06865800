// Finding a data set's block in a moments or concentration file.
#pragma once

#include "graphs/graph_file.h"
#include "state/analysis.h"

namespace tolv {

// Reads forward from FILE's current position (never rewinding) to the
// caption of data set DS and past the dashes under it, so the next read
// gives the block's first point line.  False when the file ends first.  A
// read error is reported in the output file and the fit log; the result is
// then false while looking for the caption and true once it was found.
bool find_dataset(Analysis& a, GraphFile& file, int ds);

// Whether LINE is the caption of data set DS: "  Data set " in columns 1-11
// and DS in columns 12-14.
bool is_caption_of(std::string_view line, int ds);

}  // namespace tolv
