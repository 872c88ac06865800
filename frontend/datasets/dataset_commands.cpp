/*
 * Ties the data-set menu actions to their click handlers. connect_dataset_commands wires the fixed
 * items once; the per-set items are wired there too and again after each data_set_items_filled,
 * which also brings the enabled state of the edit items up to date.
 */
#include "datasets/dataset_commands.h"

#include <QAction>
#include <QWidget>

#include "common/data_store.h"
#include "datasets/active_set_command.h"
#include "datasets/add_remove_commands.h"
#include "datasets/edit_data_command.h"
#include "datasets/limits_command.h"
#include "common/menu_items.h"
#include "common/command_context.h"

namespace tolv::front {

namespace {

// Replaces whatever the item did so far (the not-available notice) by DO.
template <typename F>
void rewire(QAction* action, CommandContext& c, F&& command) {
  if (!action) return;
  // Drops each earlier connection of this signal. Without it, wiring the same action again would
  // run its command twice per click.
  QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
  QObject::connect(action, &QAction::triggered, &c.window, std::forward<F>(command));
}

void wire_data_set_items(CommandContext& c) {
  MenuItems& menus = c.menus;
  for (std::size_t i = 0; i < menus.RemChoice.size(); ++i) {
    // The set number is captured by value, so item 0 keeps calling with set 1 after the loop has
    // ended.
    const int s = static_cast<int>(i) + 1;
    rewire(menus.RemChoice[i], c, [&c, s] { RemChoice_Click(c, s); });
  }
  for (std::size_t i = 0; i < menus.DSChoice.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    rewire(menus.DSChoice[i], c, [&c, s] { DSChoice_Click(c, s); });
    menus.DSChoice[i]->setEnabled(edit_item_enabled(c.store, s));
  }
}

}  // namespace

void connect_dataset_commands(CommandContext& c) {
  MenuItems& menus = c.menus;
  rewire(menus.AddOneFile, c, [&c] { AddOneFile_Click(c); });
  rewire(menus.DoSelectDS, c, [&c] { DoSelectDS_Click(c); });
  rewire(menus.vbSetHiLo, c, [&c] { vbSetHiLo_Click(c); });
  QObject::connect(&menus, &MenuItems::data_set_items_filled, &c.window, [&c] { wire_data_set_items(c); });
  wire_data_set_items(c);
}

}  // namespace tolv::front
