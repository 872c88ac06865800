// File / "Add File" and File / "Remove File": one more data file read into
// the running analysis, or one loaded data set taken out of it, without
// starting over.  Both log what they did, rebuild the active data, refill
// the parameter table and mark the fit out of date.
#pragma once

namespace tolv::front {

class Param1;
struct GridCells;

// Add File.  All or nothing: a refused name, a cancelled dialog or a full
// point table leave no trace of a new data set.
void AddOneFile_Click(Param1& w);

// Removes loaded data set S (1-based) and marks the fit out of date.  The
// only active data set of several is not removed (a message says why).
void RemChoice_Click(Param1& w, int s);

// The grid's cells are indexed by loaded data set: the rows after the
// removed row R move up one row, each keeping its text, tick and enabled
// state (the rows of inactive sets are not refilled from the engine).
// COUNT is the number of rows before the removal.
void shift_grid_rows_up(GridCells& cells, int r, int count, int columns);

}  // namespace tolv::front
