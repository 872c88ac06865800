#include "datasets/dataset_commands.h"

#include <QAction>
#include <QMenu>

#include "common/not_available.h"
#include "main_menus.h"
#include "param_window.h"

namespace tolv::front {

void connect_dataset_commands(MainMenus& menus, Param1& window) {
  for (QAction* a : {menus.AddOneFile, menus.DoSelectDS, menus.vbSetHiLo})
    mark_not_available(a, &window);
  // The per-data-set items are made again whenever the data sets change.
  mark_items_not_available(menus.RemoveOneFile, &window);
  mark_items_not_available(menus.Edit_Data, &window);
}

}  // namespace tolv::front
