// The items of "Edit Data": the point editor on one loaded data set.
#pragma once

namespace tolv::front {

struct Module1;
struct CommandContext;

// An active set with at least one point can be edited.
bool edit_item_enabled(const Module1& m, int s);

// Opens the point editor on loaded set S; an accepted edit is written back
// and the active data rebuilt.
void DSChoice_Click(CommandContext& c, int s);

}  // namespace tolv::front
