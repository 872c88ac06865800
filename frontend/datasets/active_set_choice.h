// The choice of the active data sets: which loaded sets take part in the
// fit, the plots and the engine's copy of the data.
#pragma once

#include <vector>

#include <QString>

class QWidget;

namespace tolv::front {

struct Module1;
struct CommandContext;

// Why the choice TICKED (one entry per loaded set, in order) is refused, or
// empty: at least one data set must stay active.
QString active_choice_refusal(const std::vector<bool>& ticked);

// Stores an accepted choice: the active flags, the cells and Edit Data items
// that follow them, the global limits switched off (with the notice over
// NOTICE_PARENT when they were set), the active data rebuilt and the fit
// marked out of date.  A refused choice changes nothing and returns false.
bool apply_active_choice(CommandContext& c, const std::vector<bool>& ticked, QWidget* notice_parent);

// The cells of each loaded set and its Edit Data item follow its active
// flag; a common constant's cell in the row of loaded set 1 stays usable
// whatever that set's flag.
void show_active_flags(CommandContext& c);

// The current choice, one entry per loaded set.
std::vector<bool> current_active_choice(const Module1& m);

}  // namespace tolv::front
