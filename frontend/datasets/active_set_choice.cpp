/*
 * Reads and stores which loaded sets are active, kept as -1 for active and 0 for inactive.
 * apply_active_choice refuses before it touches the store, then writes the flags and renews what
 * depends on them.
 */
#include "datasets/active_set_choice.h"

#include <QAction>

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "datasets/edit_data_command.h"
#include "datasets/global_limits.h"
#include "common/menu_items.h"
#include "common/analysis_events.h"
#include "common/command_context.h"
#include "common/param_table.h"

namespace tolv::front {

QString active_choice_refusal(const std::vector<bool>& ticked) {
  for (bool t : ticked)
    if (t) return {};
  return QStringLiteral("You MUST Select At Least One DataSet!");
}

std::vector<bool> current_active_choice(const Module1& m) {
  std::vector<bool> choice;
  for (int s = 1; s <= m.NumDataSets && s <= kMaxSets; ++s) choice.push_back(m.DataSetActive(s) == -1);
  return choice;
}

void show_active_flags(CommandContext& c) {
  const Module1& m = c.store;
  MenuItems& menus = c.menus;
  // Sets count from 1 and menu items from 0; a set without a menu item is skipped.
  for (int s = 1; s <= m.NumDataSets && s <= kMaxSets; ++s)
    if (s - 1 < static_cast<int>(menus.DSChoice.size()))
      menus.DSChoice[static_cast<std::size_t>(s - 1)]->setEnabled(edit_item_enabled(m, s));
  c.table.show_active_rows();
}

bool apply_active_choice(CommandContext& c, const std::vector<bool>& ticked, QWidget* notice_parent) {
  Module1& m = c.store;
  if (!active_choice_refusal(ticked).isEmpty()) return false;
  // A short list leaves the later sets alone: {true, false} with three sets loaded stores -1 and
  // 0, and set 3 keeps its flag.
  for (int s = 1; s <= m.NumDataSets && s <= static_cast<int>(ticked.size()); ++s)
    m.DataSetActive(s) = ticked[static_cast<std::size_t>(s - 1)] ? -1 : 0;
  show_active_flags(c);
  reset_limits_if_set(m, notice_parent);
  SetupActiveData();
  // Announced last, so listeners find the new flags and the rebuilt active data.
  announce_points_changed();
  return true;
}

}  // namespace tolv::front
