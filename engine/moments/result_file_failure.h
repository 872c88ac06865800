// A moments or concentration file that cannot be created (a folder that does
// not exist, no permission) or not written whole (a full disk): the user is
// told in the output file and the fit log instead of finding an old, partial
// or missing file later.
#pragma once

#include "state/analysis.h"

namespace tolv {

void report_result_file_not_created(Analysis& a, const FileName& name);
void report_result_file_not_written(Analysis& a, const FileName& name);

}  // namespace tolv
