// "Save ListFile && Current Fit": the whole state of the analysis saved as a
// fit-file (fit_file_format.h).  The file is composed apart and put in place
// in one step only when it is complete, so a failed save leaves an older
// fit-file of that name exactly as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "session/fit_file_format.h"
#include "profile_document.h"

namespace tolv::front {

struct CommandContext;

// Sets one key in the text being composed; false when it could not.
using ProfileKeyWriter = std::function<bool(const ProfileEntry& entry, desktop::ProfileDocument& text)>;
// The platform's private-profile text: the key as a per-key write would set it.
bool write_profile_key(const ProfileEntry& entry, desktop::ProfileDocument& text);

// Writes ENTRIES as the complete file PATH: the text is composed in memory
// through WRITER, key by key as into an empty file, and then written once.
// Nothing when done, else the reason it failed (PATH then is as it was).  A
// file that exists but cannot be read is never replaced.
std::optional<QString> write_fit_file(const QString& path, const std::vector<ProfileEntry>& entries,
                                      const ProfileKeyWriter& writer = write_profile_key);

// The menu command.  Reads the parameter table first (a refused cell ends
// the command with its message), refuses a name that would replace the
// output file, a loaded data file or the deviations file, and notes the
// save in the output file.
void SaveCurrentState_Click(CommandContext& c, const ProfileKeyWriter& writer = write_profile_key);

}  // namespace tolv::front
