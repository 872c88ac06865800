#include "datasets/active_set_choice.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "datasets/edit_data_command.h"
#include "datasets/global_limits.h"
#include "main/main_menus.h"
#include "main/param_window.h"
#include "main/parameter_table.h"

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

void show_active_flags(Param1& w) {
  Module1& m = w.store();
  GridCells& cells = w.cells();
  MainMenus& menus = w.menus();
  for (int s = 1; s <= m.NumDataSets && s <= kMaxSets; ++s) {
    const bool active = m.DataSetActive(s) == -1;
    for (int p = 0; p < m.ParamsPerDS; ++p) {
      const int k = cells.cell(s, p);
      if (QCheckBox* box = cells.fit_box(k)) box->setEnabled(active);
      if (QLineEdit* value = cells.value_box(k)) value->setEnabled(active);
    }
    if (s - 1 < static_cast<int>(menus.DSChoice.size()))
      menus.DSChoice[static_cast<std::size_t>(s - 1)]->setEnabled(edit_item_enabled(m, s));
  }
  for (int p = 2; p < m.ParamsPerDS; ++p)
    if (is_common_column(m, p)) {
      const int k = cells.cell(1, p);
      if (QCheckBox* box = cells.fit_box(k)) {
        box->setEnabled(true);
        box->show();
      }
      if (QLineEdit* value = cells.value_box(k)) {
        value->setEnabled(true);
        value->show();
      }
    }
  w.Hide_params();
}

bool apply_active_choice(Param1& w, const std::vector<bool>& ticked, QWidget* notice_parent) {
  Module1& m = w.store();
  if (!active_choice_refusal(ticked).isEmpty()) return false;
  for (int s = 1; s <= m.NumDataSets && s <= static_cast<int>(ticked.size()); ++s)
    m.DataSetActive(s) = ticked[static_cast<std::size_t>(s - 1)] ? -1 : 0;
  show_active_flags(w);
  reset_limits_if_set(m, notice_parent);
  SetupActiveData();
  w.NeedToFit();
  return true;
}

}  // namespace tolv::front
