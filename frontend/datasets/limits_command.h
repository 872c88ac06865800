// Special / "Set Global Conc. Limits".
#pragma once

namespace tolv::front {

struct CommandContext;

// Warns first when no fit has been done since the data last changed (the
// offsets the limits are corrected by are then only start values), then
// shows the dialog; OK sets the limits and rebuilds the active data.
void vbSetHiLo_Click(CommandContext& c);

}  // namespace tolv::front
