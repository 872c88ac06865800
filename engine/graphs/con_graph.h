// Entry of the species graph: checks what it is asked for and that the
// concentration file is there, then builds the graph.
#pragma once

#include <cstdint>

#include "state/analysis.h"

namespace tolv {

inline constexpr int32_t kGraphWritten = 0;
inline constexpr int32_t kGraphFailed = 1;

// DS: the working data set; TYPE 1..8; ZERO: draw the zero line; MW is kept
// and has no effect on species; NAME: the concentration file.  Returns
// kGraphWritten when the plot file was written, otherwise kGraphFailed.
int32_t con_graph(Analysis& a, int ds, int type, bool zero, bool mw, const FileName& name);

}  // namespace tolv
