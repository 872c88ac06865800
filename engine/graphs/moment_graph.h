// The moment graph: one curve per data set of the plot list, read back from
// the moments file named in graph_args, then written as the plot file.
#pragma once

#include "state/analysis.h"

namespace tolv {

// TYPE 1..11 (graph_types.h); the caller (mom_graph_entry) has refused any
// other.  False only when the graph was built but its plot file could not be
// written; the failures before that leave the result as it always was.
bool draw_moment_graph(Analysis& a, int type);

}  // namespace tolv
