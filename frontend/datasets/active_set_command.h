// Special / "Select Active DataSets".
#pragma once

namespace tolv::front {

struct CommandContext;

// Shows the choice of the active data sets; OK with at least one set ticked
// stores it and rebuilds the active data.  Afterwards the focus goes to the
// DeltaY fit box of the first active data set.
void DoSelectDS_Click(CommandContext& c);

}  // namespace tolv::front
