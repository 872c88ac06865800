// The parameter values as the table shows them, for the commands that keep
// the values aside (the fit-file, the saved parameter sets): an edit typed
// since the last read is part of what they keep.  The table is read and
// tested as the fit command reads it, but nothing is stored or sent.
#pragma once

#include <optional>

#include "common/data_store.h"

namespace tolv::front {

class Param1;

// Params with plane 0 taken from the table, or nothing after the refusal of
// a cell that does not read as a number (its message has been shown).  A
// cell that still shows its stored value keeps that value's full precision.
std::optional<ParamVector> table_values(Param1& window);

}  // namespace tolv::front
