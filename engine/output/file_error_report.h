// A file the engine could not create or write: the user is told in the
// output file and, after a blank line, in the fit log.
#pragma once

#include <string_view>

#include "state/analysis.h"

namespace tolv {

// Writes WHAT followed by NAME as one line in both places.
void report_file_error(Analysis& a, std::string_view what, std::string_view name);

}  // namespace tolv
