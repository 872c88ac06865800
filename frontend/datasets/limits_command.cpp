/*
 * Opens the limits dialog on the stored pair and applies what the user chose.
 */
#include "datasets/limits_command.h"

#include <QAction>

#include "common/data_store.h"
#include "datasets/global_limits.h"
#include "datasets/set_hi_lo_dialog.h"
#include "common/dialog_frame.h"
#include "dialogs.h"
#include "common/menu_items.h"
#include "common/command_context.h"

namespace tolv::front {

void vbSetHiLo_Click(CommandContext& c) {
  DialogFrame frame;
  // The enabled state of DevInd stands for a fit being present. The warning does not end the
  // command; the dialog follows either way.
  if (!c.menus.DevInd->isEnabled())
    desktop::exclamation(
        QStringLiteral("WARNING :: An Initial Fit Should Be Done Prior To Setting Global Limits!\n"
                       "Limits Are Applied To Scaled, Offset Corrected Values of the Concentration!"),
        QStringLiteral("Global Limits Warning"), &c.window);
  Module1& m = c.store;
  SetHiLo dialog(GlobalLimits{m.LowerLimit, m.UpperLimit}, &c.window);
  place_by_screen(dialog);
  run_modal(dialog);
  // Without a choice the store, the logs and the active data stay untouched.
  if (dialog.chosen()) apply_global_limits(c, *dialog.chosen());
}

}  // namespace tolv::front
