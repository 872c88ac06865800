// The data-set commands of the main window's menus: "Add File", the items of
// "Remove File", "Select Active DataSets", "Set Global Conc. Limits" and the
// items of "&Edit Data" (the point editor).
#pragma once

namespace tolv::front {

struct CommandContext;

void connect_dataset_commands(CommandContext& c);

}  // namespace tolv::front
