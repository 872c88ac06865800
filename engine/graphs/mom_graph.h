// Entry of the moment graph: checks what it is asked for and that the
// moments file is there, then builds the graph.
#pragma once

#include "graphs/con_graph.h"
#include "state/analysis.h"

namespace tolv {

// TYPE 1..11; ZERO: draw the zero line; MW: molecular weights instead of
// sigmas; NAME: the moments file.  Writes the plot file, or reports why not
// in the output file and the fit log.  Returns kGraphFailed (con_graph.h)
// when the plot file could not be written, else kGraphWritten, as the
// moment graph has always answered for its other failures.
int32_t mom_graph(Analysis& a, int type, bool zero, bool mw, const FileName& name);

}  // namespace tolv
