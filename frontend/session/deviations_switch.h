// "Start Saving Deviations" / "Stop Saving Deviations": the engine's
// deviations file switched on (every fit with confidence limits then appends
// its tables to it) and off.
#pragma once

#include <cstdint>

#include <QString>

namespace tolv::front {

struct CommandContext;

// Whether deviations are being saved, and where.  The switch owns it; the
// commands that name a file to write read it so that none writes over the
// deviations file.
struct DeviationsSaving {
  int16_t SavingDevs = 0;  // -1 while saving
  QString DevFileName;

  // The deviations file while saving, else empty.
  QString file_in_use() const { return SavingDevs != 0 ? DevFileName : QString(); }
};
DeviationsSaving& the_deviations_saving();

void SaveDev_Click(CommandContext& c);

// Each new main window starts with the switch off.
void follow_the_analysis_for_deviations(CommandContext& c);

}  // namespace tolv::front
