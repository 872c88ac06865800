// What adding and removing a data set do to the store's tables, apart from
// the windows and the engine.
//
// Three index spaces meet here.  The per-set tables (names, factors, point
// counts, ranges, flags) and the grid's rows count by loaded data set; the
// parameter slots count by active position (param_layout.h); the engine's
// slots use the stride of 50.  A removal therefore compacts the per-set
// tables by loaded number, but moves parameter slots only when the removed
// set was active, and then by active position: the slots of the active sets
// after it move down one position, each following its own data set.
#pragma once

#include <cstdint>

#include <QString>

namespace tolv::front {

struct Module1;

// Active position (1-based) of loaded set S, or 0 when it is not active.
int active_position_of(const Module1& m, int s);
int count_active_sets(const Module1& m);

// Registers the points just appended after record FIRST by the reader as
// loaded data set NumDataSets + 1 read from PATH: active, its whole range,
// factors 1.0.  Raises NumDataSets.
void register_added_set(Module1& m, int32_t first, const QString& path);

// Why loaded set S cannot be removed now, or empty when it can: the only
// active set of several would leave the analysis with no active set.
QString removal_refusal(const Module1& m, int s);

// Takes loaded set R out of the store: its points (later points move down),
// its entries of every per-set table, and, when it was active, its parameter
// slots in all three planes.  Data sets after R are renumbered one lower; a
// single remaining set is made active.  The vacated last entries are
// cleared.  ParamFit and the active tables are left to the rebuild.
void remove_set_from_tables(Module1& m, int r);

}  // namespace tolv::front
