#include "datasets/dataset_commands.h"

#include <QAction>

#include "common/data_store.h"
#include "datasets/active_set_command.h"
#include "datasets/add_remove_commands.h"
#include "datasets/edit_data_command.h"
#include "datasets/limits_command.h"
#include "main/main_menus.h"
#include "main/param_window.h"

namespace tolv::front {

namespace {

// Replaces whatever the item did so far (the not-available notice) by DO.
template <typename F>
void rewire(QAction* action, Param1& window, F&& command) {
  if (!action) return;
  QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
  QObject::connect(action, &QAction::triggered, &window, std::forward<F>(command));
}

void wire_data_set_items(MainMenus& menus, Param1& window) {
  for (std::size_t i = 0; i < menus.RemChoice.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    rewire(menus.RemChoice[i], window, [&window, s] { RemChoice_Click(window, s); });
  }
  for (std::size_t i = 0; i < menus.DSChoice.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    rewire(menus.DSChoice[i], window, [&window, s] { DSChoice_Click(window, s); });
    menus.DSChoice[i]->setEnabled(edit_item_enabled(window.store(), s));
  }
}

}  // namespace

void connect_dataset_commands(MainMenus& menus, Param1& window) {
  rewire(menus.AddOneFile, window, [&window] { AddOneFile_Click(window); });
  rewire(menus.DoSelectDS, window, [&window] { DoSelectDS_Click(window); });
  rewire(menus.vbSetHiLo, window, [&window] { vbSetHiLo_Click(window); });
  QObject::connect(&menus, &MainMenus::data_set_items_filled, &window,
                   [&menus, &window] { wire_data_set_items(menus, window); });
  wire_data_set_items(menus, window);
}

}  // namespace tolv::front
