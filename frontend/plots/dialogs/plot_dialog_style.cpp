/*
 * Gives a dialog its complete set of window flags, replacing any it had before.
 */
#include "plots/dialogs/plot_dialog_style.h"

#include <QDialog>

namespace tolv::front {

void use_fixed_dialog_frame(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
}

}  // namespace tolv::front
