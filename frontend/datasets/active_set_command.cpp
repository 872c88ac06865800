/*
 * Offers the loaded sets with the active ones ticked, and hands the accepted boxes to
 * apply_active_choice while the dialog is still open.
 */
#include "datasets/active_set_command.h"

#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "datasets/active_set_choice.h"
#include "datasets/new_select_ds_dialog.h"
#include "common/command_context.h"
#include "common/param_table.h"

namespace tolv::front {

void DoSelectDS_Click(CommandContext& c) {
  Module1& m = c.store;
  {
    DialogFrame frame;
    QStringList names;
    // Sets count from 1 but FileNames from 0: set 1 reads FileNames(0). The list ends at kMaxSets
    // even when NumDataSets is larger.
    for (int s = 1; s <= m.NumDataSets && s <= kMaxSets; ++s) names << m.FileNames(s - 1);
    NewSelectDS dialog(
        names, current_active_choice(m),
        [&c](const std::vector<bool>& ticked, QWidget* over) { apply_active_choice(c, ticked, over); }, &c.window);
    place_over_main_window(dialog, c.window);
    run_modal(dialog);
  }
  // The focus frame moves to a cell in use: the first active set's.
  c.table.focus_first_fit_box();
}

}  // namespace tolv::front
