// The description of the model that opens each analysis in the output file.
#pragma once

#include "state/analysis.h"

namespace tolv {

// Opens the output file, writes the model banner and closes it again.
void write_model_banner(Analysis& a);

}  // namespace tolv
