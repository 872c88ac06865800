// The work of the exported con_graph: checks what the species graph is asked
// for and that the concentration file is there, then has the graph drawn
// (draw_concentration_graph, species_graph.h).
#pragma once

#include <cstdint>

#include "graphs/graph_result.h"
#include "state/analysis.h"

namespace tolv {

// DS: the working data set; TYPE 1..8; ZERO: draw the zero line; MW is kept
// and has no effect on species; NAME: the concentration file.  Returns
// kGraphWritten when the plot file was written, otherwise kGraphFailed.
int32_t con_graph_entry(Analysis& a, int ds, int type, bool zero, bool mw, const FileName& name);

}  // namespace tolv
