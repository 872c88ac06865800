// The work of the exported mom_graph: checks what the moment graph is asked
// for and that the moments file is there, then has the graph drawn
// (draw_moment_graph, moment_graph.h).
#pragma once

#include <cstdint>

#include "graphs/graph_result.h"
#include "state/analysis.h"

namespace tolv {

// TYPE 1..11; ZERO: draw the zero line; MW: molecular weights instead of
// sigmas; NAME: the moments file.  Writes the plot file, or reports why not
// in the output file and the fit log.  Returns kGraphFailed when the plot
// file could not be written, else kGraphWritten, as the moment graph has
// always answered for its other failures.
int32_t mom_graph_entry(Analysis& a, int type, bool zero, bool mw, const FileName& name);

}  // namespace tolv
