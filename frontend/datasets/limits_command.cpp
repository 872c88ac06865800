#include "datasets/limits_command.h"

#include <QAction>

#include "common/data_store.h"
#include "datasets/global_limits.h"
#include "datasets/set_hi_lo_dialog.h"
#include "common/dialog_frame.h"
#include "dialogs.h"
#include "main/main_menus.h"
#include "main/param_window.h"

namespace tolv::front {

void vbSetHiLo_Click(Param1& w) {
  DialogFrame frame(w.fit_log_widget(), w.plot_window());
  if (!w.menus().DevInd->isEnabled())
    desktop::exclamation(
        QStringLiteral("WARNING :: An Initial Fit Should Be Done Prior To Setting Global Limits!\n"
                       "Limits Are Applied To Scaled, Offset Corrected Values of the Concentration!"),
        QStringLiteral("Global Limits Warning"), &w);
  Module1& m = w.store();
  SetHiLo dialog(GlobalLimits{m.LowerLimit, m.UpperLimit}, &w);
  place_by_screen(dialog);
  run_modal(dialog);
  if (dialog.chosen()) apply_global_limits(w, *dialog.chosen());
}

}  // namespace tolv::front
