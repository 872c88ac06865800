#include "datasets/edit_data_command.h"

#include "active_data_build.h"
#include "common/data_store.h"
#include "datasets/point_edit.h"
#include "main_menus.h"
#include "common/not_available.h"
#include "param_window.h"

namespace tolv::front {

bool edit_item_enabled(const Module1& m, int s) {
  return s >= 1 && s <= m.NumDataSets && m.DataSetActive(s) == -1 && m.PointsInSet(s) > 0;
}

void DSChoice_Click(Param1& w, int s) {
  show_not_available(MainMenus::data_set_caption(s, w.store().FileNames(s - 1)), &w);
}

}  // namespace tolv::front
