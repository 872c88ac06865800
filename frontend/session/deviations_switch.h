// "Start Saving Deviations" / "Stop Saving Deviations": the engine's
// deviations file switched on (every fit with confidence limits then appends
// its tables to it) and off.
#pragma once

namespace tolv::front {

class Param1;

void SaveDev_Click(Param1& window);

}  // namespace tolv::front
