// File / "Add File" and File / "Remove File": one more data file read into
// the running analysis, or one loaded data set taken out of it, without
// starting over.  Both log what they did, rebuild the active data, refill
// the parameter table and mark the fit out of date.
#pragma once

namespace tolv::front {

struct CommandContext;

// Add File.  All or nothing: a refused name, a cancelled dialog or a full
// point table leave no trace of a new data set.
void AddOneFile_Click(CommandContext& c);

// Removes loaded data set S (1-based) and marks the fit out of date.  The
// only active data set of several is not removed (a message says why).
void RemChoice_Click(CommandContext& c, int s);

}  // namespace tolv::front
