#include "datasets/edit_data_command.h"

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "datasets/data_set_tables.h"
#include "datasets/editor_state.h"
#include "datasets/point_edit.h"
#include "datasets/reedit_window.h"
#include "common/analysis_events.h"
#include "common/command_context.h"

namespace tolv::front {

bool edit_item_enabled(const Module1& m, int s) {
  return s >= 1 && s <= m.NumDataSets && m.DataSetActive(s) == -1 && m.PointsInSet(s) > 0;
}

void DSChoice_Click(CommandContext& c, int s) {
  Module1& m = c.store;
  if (!edit_item_enabled(m, s)) return;
  EditorState& e = the_editor_state();
  e.EditDataSet = s;
  e.DataSetRank = active_position_of(m, s);
  e.Edit = copy_set_for_edit(m, s);
  e.EditAccepted = 0;
  {
    Reedit editor(m, e, &c.window);
    run_modal(editor);
  }
  if (e.EditAccepted == 0) return;  // discarded: the data set stays as it was
  const bool changed = write_back_edit(m, s, e.Edit);
  SetupActiveData();
  // Other points reach the engine: the old fit's deviations and moments
  // belong to no fit of these data.
  if (changed) announce_points_changed();
}

}  // namespace tolv::front
