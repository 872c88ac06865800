#include "datasets/active_set_command.h"

#include <QCheckBox>

#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "datasets/active_set_choice.h"
#include "datasets/new_select_ds_dialog.h"
#include "main/param_window.h"
#include "main/parameter_table.h"

namespace tolv::front {

void DoSelectDS_Click(Param1& w) {
  Module1& m = w.store();
  {
    DialogFrame frame(w.fit_log_widget(), w.plot_window());
    QStringList names;
    for (int s = 1; s <= m.NumDataSets && s <= kMaxSets; ++s) names << m.FileNames(s - 1);
    NewSelectDS dialog(
        names, current_active_choice(m),
        [&w](const std::vector<bool>& ticked, QWidget* over) { apply_active_choice(w, ticked, over); }, &w);
    place_over_main_window(dialog, w);
    run_modal(dialog);
  }
  // The focus frame moves to a cell in use.
  GridCells& cells = w.cells();
  if (QCheckBox* sigma = cells.fit_box(cells.first_general_cell())) sigma->setFocus();
  if (m.NumActiveSets > 0)
    if (QCheckBox* first = cells.fit_box(cells.cell(m.ActiveSetOrigin(1), 0))) first->setFocus();
}

}  // namespace tolv::front
