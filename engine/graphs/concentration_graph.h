// The species graph: one curve per species of the plot list for one data
// set, read back from the concentration file named in graph_args, then
// written as the plot file.  Failures set graph_error.
#pragma once

#include "state/analysis.h"

namespace tolv {

// TYPE 1..8 (graph_types.h) and species 1..5 in the plot list; the caller
// (con_graph_entry) has refused anything else.
void draw_concentration_graph(Analysis& a, int type, int ds);

}  // namespace tolv
